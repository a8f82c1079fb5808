/*
 * Centres text by its character count: 20 characters of size 15 start at x = 250.
 */
#include "shell/CentredText.h"

#include <cstring>

#include "graphics/BitmapFont.h"

void DrawCentred(BitmapFont& font, const char* text, int top, int size) {
    const int width = static_cast<int>(std::strlen(text)) * size;
    font.DrawText(text, (800 - width) / 2, top, size, size);
}
