// A finished picture: 8-bit RGB pixels, top row first, and the 16-bit pixel
// value the game treats as see-through for it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3
    uint16_t keyValue = 0;     // 5-6-5 value that the game does not draw

    const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
    uint8_t* At(int x, int y) { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
    // What the game's loader makes of a pixel: 5-6-5 by truncation.
    uint16_t Pixel565(int x, int y) const {
        const uint8_t* p = At(x, y);
        return static_cast<uint16_t>(((p[0] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[2] >> 3));
    }
    bool SeeThrough(int x, int y) const { return Pixel565(x, y) == keyValue; }
};

// 24-bit bottom-up Windows BMP with the classic 54-byte headers.
bool WriteBmp24(const std::string& path, const Bitmap& bitmap);
// 8-bit BMP: one index per pixel and a 256-entry colour table (RGB order given).
bool WriteBmp8(const std::string& path, int width, int height, const std::vector<uint8_t>& indices,
               const uint8_t palette[256][3]);
