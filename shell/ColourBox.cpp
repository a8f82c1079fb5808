/*
 * Packs three table entries into one 16-bit pixel, and draws nothing while the tables are missing.
 */
#include "shell/ColourBox.h"

#include "graphics/Painter.h"
#include "shell/AllObjects.h"

void FillColourBox(const platform::Rect& box, int r, int g, int b) {
    if (painter.redTable == nullptr) return;
    const uint16_t pixel = painter.redTable[r] | painter.greenTable[g] | painter.blueTable[b];
    // The low byte goes first: 0xF800 is passed as 0x00, then 0xF8.
    painter.FillRect(&box, pixel & 0xFF, pixel >> 8, 0);
}
