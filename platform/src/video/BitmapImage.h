// A BMP file read into memory as 8-bit red, green, blue triples, top row first.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Display.h"

namespace platform {

class BitmapImage final : public Image {
public:
    BitmapImage(int width, int height, std::vector<uint8_t> rgb);
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Release() override { delete this; }

    const uint8_t* Pixel(int x, int y) const {
        return rgb_.data() + (static_cast<size_t>(y) * width_ + x) * 3;
    }

private:
    int width_;
    int height_;
    std::vector<uint8_t> rgb_;
};

}  // namespace platform
