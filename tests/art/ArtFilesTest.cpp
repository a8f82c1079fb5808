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

#include "core/DataFileName.h"
#include "core/PictureFiles.h"
#include "platform/Display.h"
#include "platform/Host.h"
#include "support/Scratch.h"

using namespace platform;

namespace {

// A picture read the way Picture::Load reads it: raw 16-bit pixel values.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint16_t> values;
    uint16_t At(int x, int y) const { return values[static_cast<size_t>(y) * width + x]; }
};

Pixels Load(const char* gameName) {
    Pixels out;
    Image* image = nullptr;
    if (Failed(LoadBitmapImage(gameName, &image))) {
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
            const auto* row = reinterpret_cast<const uint16_t*>(
                static_cast<const uint8_t*>(desc.pixels) + y * desc.pitch);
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
    for (const PictureFile& file : PictureFiles) {
        SCOPED_TRACE(file.path);
        const Pixels p = Load(file.path);
        EXPECT_GE(p.width, file.width);
        EXPECT_GE(p.height, file.height);
    }
}

bool SameGrid(const CellGrid& a, const CellGrid& b) {
    return a.sheet == b.sheet && a.originX == b.originX && a.originY == b.originY;
}

// The frames of a grid the game draws: all of them, but for the rocket's.
std::vector<int> DrawnFrames(const CellGrid& g) {
    if (SameGrid(g, RocketCells))
        return {std::begin(RocketDrawnFrames), std::end(RocketDrawnFrames)};
    std::vector<int> frames;
    for (int f = 0; f < g.frameCount; ++f) frames.push_back(f);
    return frames;
}

// The game's own grids: a grid that runs off its sheet or onto empty cells fails here.
TEST_F(ArtFiles, EveryCellTheGameDrawsHasVisiblePixels) {
    for (const CellGrid& g : AllCellGrids) {
        const PictureFile& file = PictureFiles[g.sheet];
        const Pixels p = Load(file.path);
        const int right = g.originX + std::min(g.frameCount, g.perRow) * g.cellWidth;
        const int bottom = g.originY + (g.frameCount + g.perRow - 1) / g.perRow * g.cellHeight;
        ASSERT_LE(right, p.width) << file.path << " grid at " << g.originX << "," << g.originY;
        ASSERT_LE(bottom, p.height) << file.path << " grid at " << g.originX << "," << g.originY;
        for (int f : DrawnFrames(g)) {
            SCOPED_TRACE(std::string(file.path) + " grid at " + std::to_string(g.originX) + "," +
                         std::to_string(g.originY) + " frame " + std::to_string(f));
            const int x = g.originX + f % g.perRow * g.cellWidth;
            const int y = g.originY + f / g.perRow * g.cellHeight;
            EXPECT_GE(DrawnPixels(p, file.keyRed, x, y, g.cellWidth, g.cellHeight), 4);
        }
    }
}

// Nothing is drawn where the game never looks: every visible pixel of a sheet lies in a
// cell some code draws. So a cell no code draws is empty, and a drawn cell that overlaps
// an undrawn neighbour (the last falling bolt and the rocket beside it) shows none of it.
TEST_F(ArtFiles, EveryVisiblePixelLiesInACellTheGameDraws) {
    for (int id = 0; id < PictureCount; ++id) {
        const PictureFile& file = PictureFiles[id];
        const Pixels p = Load(file.path);
        if (p.values.empty()) continue;  // reported above
        std::vector<bool> shown(p.values.size(), false);
        for (const CellGrid& g : AllCellGrids) {
            if (g.sheet != id) continue;
            for (int f : DrawnFrames(g)) {
                const int x0 = g.originX + f % g.perRow * g.cellWidth,
                          y0 = g.originY + f / g.perRow * g.cellHeight;
                for (int y = y0; y < std::min(y0 + g.cellHeight, p.height); ++y)
                    for (int x = x0; x < std::min(x0 + g.cellWidth, p.width); ++x)
                        shown[y * p.width + x] = true;
            }
        }
        int stray = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                if (shown[y * p.width + x] || p.At(x, y) == file.keyRed) continue;
                if (stray++ == 0) firstX = x, firstY = y;
            }
        EXPECT_EQ(stray, 0) << file.path << ": the first at " << firstX << "," << firstY;
    }
}

// An explosion fades out before it reaches its cell's edge: no frame ends in a straight
// line where the cell cuts it off.
TEST_F(ArtFiles, ExplosionsFadeOutBeforeTheirCellEdges) {
    for (const CellGrid& g : {SmallExplosionCells, MediumExplosionCells, LargeExplosionCells}) {
        const PictureFile& file = PictureFiles[g.sheet];
        const Pixels p = Load(file.path);
        ASSERT_FALSE(p.values.empty());
        for (int f = 0; f < g.frameCount; ++f) {
            const int x0 = g.originX + f % g.perRow * g.cellWidth,
                      y0 = g.originY + f / g.perRow * g.cellHeight;
            int onEdge = 0;
            for (int i = 0; i < g.cellWidth; ++i) {
                for (const int y : {y0, y0 + g.cellHeight - 1})
                    onEdge += p.At(x0 + i, y) != file.keyRed;
                for (const int x : {x0, x0 + g.cellWidth - 1})
                    onEdge += p.At(x, y0 + i) != file.keyRed;
            }
            EXPECT_EQ(onEdge, 0) << file.path << " frame " << f;
        }
    }
}

// The closing screen is black around its picture: the planet fades to black before the
// picture's sides and bottom, so no straight edge of it shows.
TEST_F(ArtFiles, ClosingPictureFadesToBlackAtItsSidesAndBottom) {
    const PictureFile& file = PictureFiles[PictureSplashEnd];
    const Pixels p = Load(file.path);
    ASSERT_FALSE(p.values.empty());
    auto lit = [&](int x, int y) {
        const uint16_t v = p.At(x, y);
        return v != file.keyRed && std::max({v >> 11, ((v >> 5) & 63) / 2, v & 31}) > 1;
    };
    int litOnEdge = 0;
    for (int y = 0; y < p.height; ++y) litOnEdge += lit(0, y) + lit(p.width - 1, y);
    for (int x = 0; x < p.width; ++x) litOnEdge += lit(x, p.height - 1);
    EXPECT_EQ(litOnEdge, 0);
}

// The game adds the energy and heat bars' colour to the bar picture's pixels:
// those slots must be drawn (not see-through) and dark.
TEST_F(ArtFiles, StatusBarSlotsAreDrawnDark) {
    const Pixels p = Load(PictureFiles[PictureStatus].path);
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
    for (const PictureId id : {PictureSplash, PictureSplashEnd}) {
        const PictureFile& file = PictureFiles[id];
        SCOPED_TRACE(file.path);
        ASSERT_NE(file.keyRed, 0) << "the title pictures draw black";
        const Pixels p = Load(file.path);
        const uint16_t key = uint16_t(file.keyRed);
        ASSERT_FALSE(p.values.empty());
        int seeThrough = 0, black = 0;
        for (uint16_t v : p.values) {
            seeThrough += v == key;
            black += v == 0;
        }
        // The corners are open sky; a good part of the picture is drawn.
        EXPECT_EQ(p.At(0, 0), key);
        EXPECT_EQ(p.At(p.width - 1, 0), key);
        EXPECT_GT(seeThrough, static_cast<int>(p.values.size()) / 10);
        EXPECT_GT(static_cast<int>(p.values.size()) - seeThrough,
                  static_cast<int>(p.values.size()) / 10);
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
    for (const PictureId font : {PictureFontWhite, PictureFontYellow}) {
        const std::string name = PictureFiles[font].path;
        const Pixels p = Load(PictureFiles[font].path);
        ASSERT_GE(p.width, 150);
        ASSERT_GE(p.height, 135);
        for (int size : {7, 8}) {
            SCOPED_TRACE(name + " at " + std::to_string(size) + " pixels");
            std::vector<std::vector<bool>> small;
            for (int glyph = 0; glyph < Glyphs; ++glyph) {
                small.push_back(Shrunk(p, glyph, size));
                EXPECT_LT(FirstBrightRow(small.back(), size), size) << "glyph " << glyph;
            }
            for (int a = 0; a < LettersAndDigits; ++a)
                for (int b = a + 1; b < LettersAndDigits; ++b)
                    EXPECT_NE(small[a], small[b]) << "glyphs " << a << " and " << b;
            int digitsTop = size;
            for (int digit = 52; digit < 62; ++digit)
                digitsTop = std::min(digitsTop, FirstBrightRow(small[digit], size));
            for (char letter : std::string("gpqy")) {
                const std::vector<bool>& tailed = small[26 + letter - 'a'];
                EXPECT_GT(FirstBrightRow(tailed, size), digitsTop) << letter;
                EXPECT_TRUE(std::find(tailed.end() - size, tailed.end(), true) != tailed.end())
                    << letter << " has no tail";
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

// The letters stand on a line: row 11 of the cell is the last their ink (the dark edge
// included) may reach. g, j, p, q and y reach below it, and at every size the game draws
// text in (7 and 8 pixels, the tour's 10 to 14 and 30) some of that tail stays bright.
TEST_F(ArtFiles, OnlyTheTailedLettersReachBelowTheLine) {
    constexpr int LastRowOnTheLine = 11;
    const std::string tailed = "gjpqy";
    std::vector<int> letters;  // A to z, the digits, the umlauts and sharp s
    for (int glyph = 0; glyph < 62; ++glyph) letters.push_back(glyph);
    for (int glyph = 77; glyph < 84; ++glyph) letters.push_back(glyph);
    for (const PictureId font : {PictureFontWhite, PictureFontYellow}) {
        const Pixels p = Load(PictureFiles[font].path);
        ASSERT_GE(p.height, 135);
        for (int glyph : letters) {
            SCOPED_TRACE(std::string(PictureFiles[font].path) + " glyph " + std::to_string(glyph));
            const bool hasTail = glyph >= 26 && glyph < 52 &&
                                 tailed.find(char('a' + glyph - 26)) != std::string::npos;
            const int cx = glyph % 10 * 15, cy = glyph / 10 * 15;
            const int below = DrawnPixels(p, uint16_t(PictureFiles[font].keyRed), cx,
                                          cy + LastRowOnTheLine + 1, 15, 14 - LastRowOnTheLine);
            EXPECT_EQ(below > 0, hasTail) << below << " pixels below the line";
            if (!hasTail) continue;
            for (int size : {7, 8, 10, 11, 12, 13, 14, 30}) {
                const std::vector<bool> bright = Shrunk(p, glyph, size);
                bool tailShows = false;
                for (int y = 0; y < size; ++y)
                    if (y * 15 / size > LastRowOnTheLine)
                        tailShows = tailShows || std::find(bright.begin() + y * size,
                                                           bright.begin() + (y + 1) * size,
                                                           true) != bright.begin() + (y + 1) * size;
                EXPECT_TRUE(tailShows) << "no tail at " << size << " pixels";
            }
        }
    }
}

TEST_F(ArtFiles, PaletteIsAnEightBitPictureWithAFullColourTable) {
    std::ifstream in("data/" + std::string(DataFileName(PaletteFile)), std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    ASSERT_GE(bytes.size(), 54u + 1024u);
    auto field = [&](size_t at, int size) {
        uint32_t v = 0;
        for (int i = size - 1; i >= 0; --i) v = v << 8 | bytes[at + i];
        return v;
    };
    EXPECT_EQ(field(14, 4), 40u);   // information header size
    EXPECT_EQ(field(28, 2), 8u);    // bits per pixel
    EXPECT_EQ(field(46, 4), 256u);  // colours used
    EXPECT_EQ(field(10, 4), 54u + 1024u);
    Image* image = nullptr;
    ASSERT_EQ(LoadBitmapImage(PaletteFile, &image), Ok);
    image->Release();
}

// The generator draws the same bytes every run.
TEST_F(ArtFiles, GeneratorIsRepeatable) {
    namespace fs = std::filesystem;
    const fs::path dir = FreshScratchFolder("artgen-again");
    const std::string command = std::string(QN_ARTGEN) + " " + dir.string() + " " +
                                (dir / "art.png").string() + " " + dir.string() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto bytes = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<char>{std::istreambuf_iterator<char>(in),
                                 std::istreambuf_iterator<char>()};
    };
    for (const PictureFile& picture : PictureFiles) {
        const std::string file(DataFileName(picture.path));
        EXPECT_EQ(bytes(dir / file), bytes(fs::path("data") / file)) << file;
    }
    for (const char* icon : {"quarnet-48.png", "quarnet-256.png", "quarnet.svg"})
        EXPECT_EQ(bytes(dir / icon), bytes(fs::path("icons") / icon)) << icon;
}

}  // namespace
