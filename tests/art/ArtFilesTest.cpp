// The generated pictures as the game sees them: loaded through the platform
// into 5-6-5 surfaces, checked against the sheet layouts and colour keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Display.h"
#include "platform/Host.h"

using namespace platform;

namespace {

// A picture read the way Picture::Load reads it: raw 16-bit pixel values.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint16_t> values;
    uint16_t At(int x, int y) const { return values[static_cast<size_t>(y) * width + x]; }
};

Pixels Load(const std::string& name) {
    Pixels out;
    Image* image = nullptr;
    const std::string gameName = "data\\" + name + ".bmp";
    if (Failed(LoadBitmapImage(gameName.c_str(), &image))) {
        ADD_FAILURE() << gameName << " does not load";
        return out;
    }
    DisplayDevice* display = nullptr;
    Surface* surface = nullptr;
    SurfaceDesc desc;
    if (CreateDisplayDevice(&display) == Ok &&
        display->CreateOffscreenSurface(image->Width(), image->Height(), &surface) == Ok &&
        surface->CopyFromImage(image) == Ok && surface->Lock(&desc, DDLOCK_WAIT) == Ok) {
        out.width = desc.width;
        out.height = desc.height;
        for (int y = 0; y < desc.height; ++y) {
            const auto* row = reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(desc.pixels) + y * desc.pitch);
            out.values.insert(out.values.end(), row, row + desc.width);
        }
        surface->Unlock();
    } else {
        ADD_FAILURE() << gameName << " does not copy into a surface";
    }
    if (surface) surface->Release();
    if (display) display->Release();
    image->Release();
    return out;
}

struct Grid {
    int x, y, w, h, perRow;
    std::vector<int> frames;  // the frames the game draws
};

std::vector<int> Range(int count) {
    std::vector<int> frames;
    for (int f = 0; f < count; ++f) frames.push_back(f);
    return frames;
}

struct SheetSpec {
    const char* name;
    int width, height;
    uint16_t key;
    std::vector<Grid> shown;
};

// Sizes, keys and the cells the game draws from each picture.
const std::vector<SheetSpec>& Sheets() {
    static const std::vector<SheetSpec> sheets = {
        {"bFontWeiss", 150, 135, 0, {{0, 0, 15, 15, 10, Range(84)}}},
        {"bFontGelb", 150, 135, 0, {{0, 0, 15, 15, 10, Range(84)}}},
        {"bSplash", 640, 263, 7, {{0, 0, 640, 263, 1, {0}}}},
        {"bSplashEnd", 640, 400, 0x22, {{0, 0, 640, 400, 1, {0}}}},
        {"bLogo", 400, 86, 0, {{0, 0, 400, 86, 1, {0}}}},
        {"bQuarnet", 494, 42, 0, {{0, 0, 494, 42, 1, {0}}}},
        {"bZuduzov", 300, 583, 0, {{0, 0, 100, 42, 3, Range(36)}, {0, 543, 140, 40, 1, {0}}}},
        {"bStatus", 800, 309, 0, {{0, 0, 800, 103, 1, {0}}, {0, 103, 94, 103, 6, Range(10)}}},
        {"bWaffen", 150, 275, 0,
         {{0, 0, 30, 6, 1, {0}},
          {30, 0, 30, 6, 1, {0}},
          {60, 0, 13, 3, 1, {0}},
          {0, 76, 30, 18, 5, Range(6)},
          {0, 94, 30, 18, 5, Range(6)},
          {0, 112, 20, 20, 4, {0, 3, 5, 7, 8, 10, 11, 13, 15}},
          {0, 200, 25, 25, 6, Range(18)}}},
        {"bPowerUp", 250, 350, 0,
         {{0, 0, 25, 25, 10, Range(15)},
          {0, 50, 25, 25, 10, Range(15)},
          {0, 100, 25, 25, 10, Range(15)},
          {0, 150, 25, 25, 10, Range(15)},
          {0, 200, 25, 25, 4, Range(8)},
          {0, 300, 25, 25, 4, Range(8)},
          {100, 300, 25, 25, 4, Range(8)},
          {100, 250, 25, 25, 4, Range(8)}}},
        {"bExplo", 300, 300, 0, {{0, 0, 75, 75, 4, Range(16)}}},
        {"bexplo2", 150, 90, 0, {{0, 0, 30, 30, 5, Range(11)}}},
        {"bexplo5", 600, 450, 0, {{0, 0, 150, 150, 4, Range(11)}}},
        {"bschrottklein", 125, 100, 0, {{0, 0, 25, 25, 5, Range(20)}}},
        {"bschrottgross", 250, 200, 0, {{0, 0, 50, 50, 5, Range(20)}}},
        {"bKamikaze", 100, 50, 0, {{0, 0, 25, 25, 4, Range(7)}}},
        {"bJaeger", 335, 76, 0, {{0, 0, 67, 38, 5, Range(10)}}},
        {"bSchrauber", 150, 150, 0, {{0, 0, 50, 50, 3, Range(9)}}},
        {"bGoliathr", 136, 65, 0, {{0, 0, 68, 65, 2, {0, 1}}}},
    };
    return sheets;
}

int DrawnPixels(const Pixels& p, uint16_t key, int x0, int y0, int w, int h) {
    int drawn = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) drawn += p.At(x, y) != key;
    return drawn;
}

class ArtFiles : public testing::Test {
protected:
    void SetUp() override { host::ResetHeadless(); }
};

TEST_F(ArtFiles, EveryPictureLoadsAtLeastAtItsSheetSize) {
    for (const SheetSpec& sheet : Sheets()) {
        SCOPED_TRACE(sheet.name);
        const Pixels p = Load(sheet.name);
        EXPECT_GE(p.width, sheet.width);
        EXPECT_GE(p.height, sheet.height);
    }
}

TEST_F(ArtFiles, EveryCellTheGameDrawsHasVisiblePixels) {
    for (const SheetSpec& sheet : Sheets()) {
        const Pixels p = Load(sheet.name);
        if (p.width < sheet.width || p.height < sheet.height) continue;  // reported above
        for (const Grid& g : sheet.shown) {
            for (int f : g.frames) {
                SCOPED_TRACE(std::string(sheet.name) + " grid at " + std::to_string(g.x) + "," + std::to_string(g.y) +
                             " frame " + std::to_string(f));
                const int x = g.x + f % g.perRow * g.w, y = g.y + f / g.perRow * g.h;
                EXPECT_GE(DrawnPixels(p, sheet.key, x, y, g.w, g.h), 4);
            }
        }
    }
}

// The game adds the energy and heat bars' colour to the bar picture's pixels:
// those slots must be drawn (not see-through) and dark.
TEST_F(ArtFiles, StatusBarSlotsAreDrawnDark) {
    const Pixels p = Load("bStatus");
    ASSERT_GE(p.width, 800);
    struct Slot {
        int left, top, right, bottom;
    };
    for (const Slot s : {Slot{23, 45, 92, 55}, Slot{344, 24, 355, 83}}) {
        for (int y = s.top; y <= s.bottom; ++y)
            for (int x = s.left; x <= s.right; ++x) {
                const uint16_t v = p.At(x, y);
                EXPECT_NE(v, 0) << "at " << x << "," << y;
                EXPECT_LT(v >> 11, 4) << "at " << x << "," << y;
                EXPECT_LT((v >> 5) & 63, 8) << "at " << x << "," << y;
                EXPECT_LT(v & 31, 4) << "at " << x << "," << y;
            }
    }
}

TEST_F(ArtFiles, TitlePicturesLetTheBackgroundThroughAndDrawBlack) {
    struct Case {
        const char* name;
        uint16_t key;
    };
    for (const Case c : {Case{"bSplash", 7}, Case{"bSplashEnd", 0x22}}) {
        SCOPED_TRACE(c.name);
        const Pixels p = Load(c.name);
        ASSERT_FALSE(p.values.empty());
        int seeThrough = 0, black = 0;
        for (uint16_t v : p.values) {
            seeThrough += v == c.key;
            black += v == 0;
        }
        // The corners are open sky; a good part of the picture is drawn.
        EXPECT_EQ(p.At(0, 0), c.key);
        EXPECT_EQ(p.At(p.width - 1, 0), c.key);
        EXPECT_GT(seeThrough, static_cast<int>(p.values.size()) / 10);
        EXPECT_GT(static_cast<int>(p.values.size()) - seeThrough, static_cast<int>(p.values.size()) / 10);
        EXPECT_GT(black, 100) << "black must be drawn over the stars";
    }
}

// A glyph shrunk to `size` pixels the way the blit drops them: which pixels
// show bright, row by row.
std::vector<bool> Shrunk(const Pixels& p, int glyph, int size) {
    const int cx = glyph % 10 * 15, cy = glyph / 10 * 15;
    std::vector<bool> bright;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const uint16_t v = p.At(cx + x * 15 / size, cy + y * 15 / size);
            bright.push_back((v >> 11) + ((v >> 5) & 63) / 2 + (v & 31) > 36);
        }
    return bright;
}

int FirstBrightRow(const std::vector<bool>& bright, int size) {
    for (int i = 0; i < size * size; ++i)
        if (bright[i]) return i / size;
    return size;
}

// The game shrinks glyphs to 7 and 8 pixels by dropping pixels: every glyph
// must keep some of its strokes and the letters and digits must stay distinct.
// The letters with a tail (g p q y) must not read as digits or capitals: their
// tops stay lower than every digit's, their tails reach the bottom row, and
// they differ from every other letter and digit in a few pixels.
TEST_F(ArtFiles, FontGlyphsReadAtSevenAndEightPixels) {
    constexpr int Glyphs = 84, LettersAndDigits = 62;
    for (const char* name : {"bFontWeiss", "bFontGelb"}) {
        const Pixels p = Load(name);
        ASSERT_GE(p.width, 150);
        ASSERT_GE(p.height, 135);
        for (int size : {7, 8}) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(size) + " pixels");
            std::vector<std::vector<bool>> small;
            for (int glyph = 0; glyph < Glyphs; ++glyph) {
                small.push_back(Shrunk(p, glyph, size));
                EXPECT_LT(FirstBrightRow(small.back(), size), size) << "glyph " << glyph;
            }
            for (int a = 0; a < LettersAndDigits; ++a)
                for (int b = a + 1; b < LettersAndDigits; ++b) EXPECT_NE(small[a], small[b]) << "glyphs " << a << " and " << b;
            int digitsTop = size;
            for (int digit = 52; digit < 62; ++digit) digitsTop = std::min(digitsTop, FirstBrightRow(small[digit], size));
            for (char letter : std::string("gpqy")) {
                const std::vector<bool>& tailed = small[26 + letter - 'a'];
                EXPECT_GT(FirstBrightRow(tailed, size), digitsTop) << letter;
                EXPECT_TRUE(std::find(tailed.end() - size, tailed.end(), true) != tailed.end()) << letter << " has no tail";
                for (int other = 0; other < LettersAndDigits; ++other) {
                    if (other == 26 + letter - 'a') continue;
                    int differ = 0;
                    for (int i = 0; i < size * size; ++i) differ += tailed[i] != small[other][i];
                    EXPECT_GE(differ, 4) << letter << " against glyph " << other;
                }
            }
        }
    }
}

TEST_F(ArtFiles, PaletteIsAnEightBitPictureWithAFullColourTable) {
    std::ifstream in("data/bPalette.bmp", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GE(bytes.size(), 54u + 1024u);
    auto field = [&](size_t at, int size) {
        uint32_t v = 0;
        for (int i = size - 1; i >= 0; --i) v = v << 8 | bytes[at + i];
        return v;
    };
    EXPECT_EQ(field(14, 4), 40u);    // information header size
    EXPECT_EQ(field(28, 2), 8u);     // bits per pixel
    EXPECT_EQ(field(46, 4), 256u);   // colours used
    EXPECT_EQ(field(10, 4), 54u + 1024u);
    Image* image = nullptr;
    ASSERT_EQ(LoadBitmapImage("data\\bPalette.bmp", &image), Ok);
    image->Release();
}

// The generator draws the same bytes every run.
TEST_F(ArtFiles, GeneratorIsRepeatable) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "quarnet-artgen-again";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string command = std::string(QN_ARTGEN) + " " + dir.string() + " " + (dir / "art.png").string() + " " +
                                (dir / "icon.png").string() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto bytes = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<char>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    };
    for (const SheetSpec& sheet : Sheets()) {
        const std::string file = std::string(sheet.name) + ".bmp";
        EXPECT_EQ(bytes(dir / file), bytes(fs::path("data") / file)) << file;
    }
    EXPECT_EQ(bytes(dir / "icon.png"), bytes("icons/quarnet.png"));
    fs::remove_all(dir);
}

}  // namespace
