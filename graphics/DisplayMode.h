// The display mode handed to Painter::Create.
#pragma once
#include <cstdint>

struct DisplayMode {
    int32_t height;
    int32_t width;
    int32_t bitDepth;
};

// The game's one mode: 600 rows, 800 columns, 16 bits.
inline constexpr DisplayMode GameDisplayMode = {600, 800, 16};
