// A font of fixed-size glyph cells in one bitmap, drawn with the sprite blit.
#pragma once
#include <cstdint>

#include "platform/Display.h"

class Painter;

class BitmapFont {
public:
    BitmapFont();
    ~BitmapFont();

    void Reset();
    int Load(Painter* painter, const char* fileName, int cellWidth, int cellHeight, int columns,
             int r, int g, int b);
    int Release();
    int DrawText(const char* text, int x, int y, int glyphWidth, int glyphHeight);
    // `value` in decimal digits, a minus sign before a negative one.
    int DrawNumber(int32_t value, int x, int y, int glyphWidth, int glyphHeight);

    // Glyph number of a Windows-1252 byte, or -1 when the font has none for it.
    static int GlyphOf(unsigned char character);

    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
    int32_t columns = 0;
    bool loaded = false;
    Painter* painter = nullptr;
    platform::Surface* surface = nullptr;
};
