// The display mode handed to Painter::Create.
#pragma once
#include <cstdint>

struct DisplayMode {
    int32_t height;
    int32_t width;
    int32_t bitDepth;
};
