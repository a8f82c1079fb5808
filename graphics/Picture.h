// One loaded bitmap: its surface, file name and colour key.
#pragma once
#include <cstdint>

#include "platform/Display.h"

class Painter;

struct Picture {
    int Load(Painter* painter, const char* fileName, int r, int g, int b);
    int Release();

    platform::Surface* surface;
    const char* fileName;
    int32_t keyRed;
    int32_t keyGreen;
    int32_t keyBlue;
};
