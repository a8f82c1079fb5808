/*
 * Checks text drawing by colour: the fixture writes a font picture in which every glyph cell has
 * its own flat colour, loads it, and paints the back buffer in a value no glyph uses. After each
 * draw, GlyphAt turns a back buffer pixel back into a glyph number, and ExpectGlyphs walks a line
 * of text with it. The character table is tested on its own first, because ExpectGlyphs takes its
 * expected numbers from the same GlyphOf. The remaining tests cover numbers, scaling, a font with
 * missing cells, and fonts that are released, never loaded or without a usable painter.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "GraphicsTestSupport.h"
#include "graphics/BitmapFont.h"

namespace {

// Its blue bits are 1, while coded glyph pixels have blue 0, so an untouched pixel cannot pass for
// a glyph.
constexpr uint16_t Background = 0x0841;
constexpr int GlyphCount = 84;
constexpr int GlyphCountWithoutUmlauts = 77;

// Every cell of the font bitmap is filled with a colour that names its glyph:
// glyph i is drawn as the 5-6-5 pixel with red (i + 1) & 31 and green (i + 1) >> 5.
// The font of the first 77 glyphs only is a row shorter, as older font pictures are.
std::string WriteCodedFont(int glyphs = GlyphCount) {
    // Ten glyphs to a row, rounded up: 84 glyphs take 9 rows, 77 take 8.
    const int rows = (glyphs + 9) / 10;
    const std::string path = TestFolder() + "/coded font " + std::to_string(glyphs) + ".bmp";
    std::vector<uint32_t> pixels(150 * 15 * rows, 0);
    for (int y = 0; y < 15 * rows; ++y) {
        for (int x = 0; x < 150; ++x) {
            const int glyph = (y / 15) * 10 + x / 15;
            // Cells after the last glyph stay 0, the colour key the font is loaded with, so
            // nothing is drawn from them.
            if (glyph >= glyphs) continue;
            // Counting from 1 keeps glyph 0 from being black, which is the key and would not be
            // drawn.
            const uint32_t code = static_cast<uint32_t>(glyph + 1);
            // The shifts by 3 and 2 put the code in the bits that survive the cut to 5-6-5. Glyph
            // 53 has code 54: red 22, green 1, and GlyphAt gets back 22 + 32 - 1 = 53.
            pixels[y * 150 + x] = ((code & 31) << 3) << 16 | ((code >> 5) << 2) << 8;
        }
    }
    WriteBmp24(path, 150, 15 * rows, pixels);
    return path;
}

class BitmapFontTest : public CreatedPainterTest {
protected:
    void SetUp() override {
        CreatedPainterTest::SetUp();
        // Static, so the picture is written once and shared by the tests of this fixture in one
        // run.
        static const std::string fontFile = WriteCodedFont();
        ASSERT_EQ(font.Load(&painter, fontFile.c_str(), 15, 15, 10, 0, 0, 0), 1);
        FillBackBuffer(Background);
    }
    void TearDown() override {
        font.Release();
        CreatedPainterTest::TearDown();
    }

    // The glyph drawn around (x, y), or -1 where nothing was drawn.
    int GlyphAt(int x, int y) {
        const uint16_t pixel = BackPixel(x, y);
        if (pixel == Background) return -1;
        // Undoes the coding of WriteCodedFont: red is the low five bits, green the bits above
        // them, and the 1 added there comes off again.
        return ((pixel >> 11) | ((pixel >> 5) & 0x3F) << 5) - 1;
    }
    // Checks the middle of each character cell against `shown`, the text as it
    // should look, and that nothing follows it.
    void ExpectGlyphs(const std::string& shown, int x, int y, int size) {
        // Runs one step past the text, where an empty cell is expected, to catch a character too
        // many.
        for (size_t i = 0; i <= shown.size(); ++i) {
            const int left = x + static_cast<int>(i) * size;
            // Cells whose middle lies off the 800 pixel wide screen cannot be read. At size 6 from
            // x = 0 the last one checked is character 132, with its middle at 795.
            if (left + size / 2 >= 800) break;
            const int expected = i == shown.size() || shown[i] == ' '
                                     ? -1
                                     : BitmapFont::GlyphOf(static_cast<unsigned char>(shown[i]));
            // Reads the middle of the cell, so a fault of a pixel at the edges goes unnoticed
            // here; the tests with fixed positions check the edges.
            EXPECT_EQ(GlyphAt(left + size / 2, y + size / 2), expected) << "character " << i;
        }
    }

    BitmapFont font;
};

// Letters, digits and signs follow each other without gaps, and the umlauts, given by their
// Latin-1 codes, come last. A space and a character without a glyph both give -1, although drawing
// treats them differently: the space stays empty, the other repeats the glyph before it.
TEST(BitmapFontGlyphs, TableOfTheFontBitmap) {
    const struct {
        unsigned char character;
        int glyph;
    } table[] = {{'A', 0},   {'Z', 25},  {'a', 26},  {'b', 27},  {'z', 51},  {'0', 52},  {'1', 53},
                 {'9', 61},  {'.', 62},  {':', 63},  {'/', 64},  {'(', 65},  {')', 66},  {'-', 67},
                 {'!', 68},  {'?', 69},  {',', 70},  {';', 71},  {'"', 72},  {0xA7, 73}, {'$', 74},
                 {'%', 75},  {'@', 76},  {0xC4, 77}, {0xD6, 78}, {0xDC, 79}, {0xE4, 80}, {0xF6, 81},
                 {0xFC, 82}, {0xDF, 83}, {' ', -1},  {0xE9, -1}, {0xC9, -1}, {'#', -1},  {0, -1}};
    for (const auto& row : table)
        EXPECT_EQ(BitmapFont::GlyphOf(row.character), row.glyph) << int(row.character);
}

// At width 8 from x = 10, A covers 10 to 17, b 18 to 25, the space 26 to 33 and 1 34 to 41. The
// points read are corners of these cells and the first pixels beyond them.
TEST_F(BitmapFontTest, DrawsEachGlyphOneWidthFurther) {
    EXPECT_EQ(font.DrawText("Ab 1", 10, 100, 8, 8), 1);
    EXPECT_EQ(GlyphAt(10, 100), 0);
    EXPECT_EQ(GlyphAt(17, 107), 0);
    EXPECT_EQ(GlyphAt(18, 100), 27);
    EXPECT_EQ(GlyphAt(29, 103), -1);
    EXPECT_EQ(GlyphAt(34, 100), 53);
    EXPECT_EQ(GlyphAt(41, 107), 53);
    EXPECT_EQ(GlyphAt(42, 100), -1);
    EXPECT_EQ(GlyphAt(10, 108), -1);
}

// One text to draw and the text its glyphs should look like; the two differ only where a character
// has no glyph.
struct TextCase {
    const char* name;
    std::string text;
    std::string shown;  // what the glyphs spell
};
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class BitmapFontTextTest : public BitmapFontTest, public ::testing::WithParamInterface<TextCase> {};

// Drawing returns 1 for an empty text and for one that runs off the right edge as well.
TEST_P(BitmapFontTextTest, CharactersWithoutGlyphRepeatThePreviousOne) {
    const TextCase c = GetParam();
    EXPECT_EQ(font.DrawText(c.text.c_str(), 0, 200, 6, 6), 1);
    ExpectGlyphs(c.shown, 0, 200, 6);
}

// The letters run through the alphabet, so a character lost or doubled on the way shifts all that
// follow and shows up.
const std::string longText = [] {
    std::string text;
    for (int i = 0; i < 255; ++i) text += static_cast<char>('A' + i % 26);
    return text;
}();

// Some literals are split after a hex escape because a following b would be read as one more hex
// digit. An unknown character at the very start has nothing to repeat and comes out as A, glyph 0.
// The long texts lie just below, just above and far beyond 128 characters.
INSTANTIATE_TEST_SUITE_P(
    Texts, BitmapFontTextTest,
    ::testing::Values(TextCase{"Umlauts", "\xC4\xD6\xDC \xE4\xF6\xFC\xDF",
                               "\xC4\xD6\xDC \xE4\xF6\xFC\xDF"},
                      TextCase{"DemoText",
                               "F\xFCr den, ders \xFC"
                               "berlebt hat...:",
                               "F\xFCr den, ders \xFC"
                               "berlebt hat...:"},
                      TextCase{"AccentRepeatsThePrevious", "Caf\xE9 \xFC\xE9", "Caff \xFC\xFC"},
                      TextCase{"UnknownFirstIsA",
                               "\xE9"
                               "bc",
                               "Abc"},
                      TextCase{"Punctuation", "\xA7$%@ \"(x)\" -!?;/", "\xA7$%@ \"(x)\" -!?;/"},
                      TextCase{"Empty", "", ""},
                      TextCase{"Length127", longText.substr(0, 127), longText.substr(0, 127)},
                      TextCase{"Length130", longText.substr(0, 130), longText.substr(0, 130)},
                      TextCase{"Length255", longText, longText}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(BitmapFontTest, NumbersAreDrawnAsTheirDecimalDigits) {
    // INT32_MIN is the value whose sign cannot be flipped within 32 bits, so its digits need care;
    // zero must still give one digit.
    const int32_t values[] = {0, 7, -42, 1234567890, INT32_MIN, INT32_MAX};
    int y = 0;
    for (const int32_t value : values) {
        EXPECT_EQ(font.DrawNumber(value, 0, y, 6, 6), 1);
        ExpectGlyphs(std::to_string(value), 0, y, 6);
        y += 10;
    }
}

// A font picture from before the umlaut row: its umlaut cells are empty or
// outside the picture, so an umlaut draws nothing and the text goes on.
TEST_F(BitmapFontTest, AFontWithoutTheUmlautRowDrawsNothingForAnUmlaut) {
    BitmapFont older;
    ASSERT_EQ(
        older.Load(&painter, WriteCodedFont(GlyphCountWithoutUmlauts).c_str(), 15, 15, 10, 0, 0, 0),
        1);
    EXPECT_EQ(older.DrawText("F\xFCr \xC4\xDF!", 0, 300, 8, 8), 1);
    // F is 5, r is 43 and the exclamation mark 68. The cell of 0xC4, glyph 77, is in the last row
    // but empty; glyphs 82 and 83 would lie in a ninth row this picture lacks. Each still takes up
    // its width, so the exclamation mark stands in the seventh place.
    const int expected[] = {5, -1, 43, -1, -1, -1, 68};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(GlyphAt(i * 8 + 4, 304), expected[i]) << "character " << i;
    older.Release();
}

// Cells of 15 x 15 are stretched to 16 x 16: A must fill 300 to 315 and B start at 316, with no
// gap or overlap.
TEST_F(BitmapFontTest, GlyphsAreScaledToTheAskedSize) {
    font.DrawText("AB", 300, 300, 16, 16);
    EXPECT_EQ(GlyphAt(300, 300), 0);
    EXPECT_EQ(GlyphAt(315, 315), 0);
    EXPECT_EQ(GlyphAt(316, 300), 1);
    EXPECT_EQ(GlyphAt(331, 315), 1);
    EXPECT_EQ(GlyphAt(332, 300), -1);
    EXPECT_EQ(GlyphAt(300, 316), -1);
}

TEST_F(BitmapFontTest, NothingIsDrawnWithoutAFontOrAPainter) {
    font.Release();
    EXPECT_EQ(font.surface, nullptr);
    EXPECT_EQ(font.painter, nullptr);
    EXPECT_FALSE(font.loaded);
    EXPECT_EQ(font.DrawText("A", 0, 0, 8, 8), 0);
    EXPECT_EQ(GlyphAt(4, 4), -1);
    // A second release is harmless and reports 1 again; the fixture's TearDown relies on that
    // after this test.
    EXPECT_EQ(font.Release(), 1);

    BitmapFont never;
    EXPECT_EQ(never.DrawText("A", 0, 0, 8, 8), 0);

    BitmapFont withoutDisplay;
    const std::string fontFile = WriteCodedFont();
    ASSERT_EQ(withoutDisplay.Load(&painter, fontFile.c_str(), 15, 15, 10, 0, 0, 0), 1);
    Painter uncreated;
    // The font itself stays loaded here and only its painter is swapped, first for one on which
    // Create was never called, then for none.
    withoutDisplay.painter = &uncreated;
    EXPECT_EQ(withoutDisplay.DrawText("A", 0, 0, 8, 8), 0);
    withoutDisplay.painter = nullptr;
    EXPECT_EQ(withoutDisplay.DrawText("A", 0, 0, 8, 8), 0);
    EXPECT_EQ(GlyphAt(4, 4), -1);
    withoutDisplay.Release();
}

TEST_F(BitmapFontTest, MissingFontFileLoadsNothing) {
    BitmapFont missing;
    EXPECT_EQ(missing.Load(&painter, "data\\no such font.bmp", 15, 15, 10, 0, 0, 0), 0);
    EXPECT_FALSE(missing.loaded);
    EXPECT_EQ(missing.surface, nullptr);
    // A failed load must leave the cell size unset too, not just the surface.
    EXPECT_EQ(missing.cellWidth, 0);
    EXPECT_EQ(missing.DrawText("A", 0, 0, 8, 8), 0);
}

}  // namespace
