#include "graphics/BitmapFont.h"

#include <charconv>
#include <cstring>

#include "graphics/Painter.h"

namespace {

// Glyphs after the letters and digits, in the order of the font bitmap: the
// punctuation, then (in the bitmap's ninth row) the German umlauts and sharp s.
constexpr unsigned char afterDigits[] = {'.',  ':',  '/',  '(',  ')',  '-', '!', '?',
                                         ',',  ';',  '"',  0xA7, '$',  '%', '@', 0xC4,
                                         0xD6, 0xDC, 0xE4, 0xF6, 0xFC, 0xDF};
constexpr int FirstGlyphAfterDigits = 62;

}  // namespace

BitmapFont::BitmapFont() { Reset(); }

BitmapFont::~BitmapFont() { Reset(); }

void BitmapFont::Reset() {
    cellHeight = 0;
    cellWidth = 0;
    columns = 0;
    loaded = false;
    surface = nullptr;
}

int BitmapFont::Load(Painter* newPainter, const char* fileName, int newCellWidth, int newCellHeight,
                     int newColumns, int r, int g, int b) {
    painter = newPainter;
    surface = painter->LoadBitmapSurface(fileName, r, g, b);
    if (surface == nullptr) return 0;
    cellWidth = newCellWidth;
    cellHeight = newCellHeight;
    columns = newColumns;
    loaded = true;
    return 1;
}

int BitmapFont::Release() {
    painter = nullptr;
    if (surface != nullptr) {
        surface->Release();
        surface = nullptr;
    }
    Reset();
    return 1;
}

int BitmapFont::GlyphOf(unsigned char character) {
    if (character >= 'A' && character <= 'Z') return character - 'A';
    if (character >= 'a' && character <= 'z') return 26 + character - 'a';
    if (character >= '0' && character <= '9') return 52 + character - '0';
    for (int i = 0; i < static_cast<int>(sizeof(afterDigits)); ++i)
        if (afterDigits[i] == character) return FirstGlyphAfterDigits + i;
    return -1;
}

int BitmapFont::DrawText(const char* text, int x, int y, int glyphWidth, int glyphHeight) {
    if (!loaded || painter == nullptr || !painter->IsCreated()) return 0;
    // Every character without a glyph of its own (an accented letter, say) is
    // drawn as the last one that had one, or as A before any. A font bitmap
    // without the umlaut row draws nothing for an umlaut: its cell is outside
    // the picture and the blit refuses it.
    int glyph = 0;
    for (const char* next = text; *next != '\0'; ++next, x += glyphWidth) {
        const unsigned char character = static_cast<unsigned char>(*next);
        const int known = GlyphOf(character);
        if (known >= 0) glyph = known;
        if (character == ' ') continue;
        painter->Blit(surface, x, y, cellWidth, cellHeight, glyphWidth, glyphHeight, 0, 0, glyph,
                      columns);
    }
    return 1;
}

int BitmapFont::DrawNumber(int32_t value, int x, int y, int glyphWidth, int glyphHeight) {
    // Drawn every frame (the score, the frame rate): to_chars leaves out
    // printf's parsing of its format, which took a hundredth of the title's frame.
    char text[16];
    char* const end = std::to_chars(text, text + sizeof text - 1, value).ptr;
    *end = '\0';
    return DrawText(text, x, y, glyphWidth, glyphHeight);
}
