#include <gtest/gtest.h>

#include <fstream>

#include "GraphicsTestSupport.h"
#include "graphics/PaletteLoader.h"
#include "platform/Faults.h"

namespace {

class PaletteLoaderTest : public CreatedPainterTest {
protected:
    // The entries of the palette read from `path`; fails the test when none is made.
    std::vector<platform::PaletteEntry> Load(const std::string& path) {
        platform::Palette* palette = LoadPaletteFromBitmap(painter.directDraw, path.c_str());
        EXPECT_NE(palette, nullptr);
        if (palette == nullptr) return {};
        std::vector<platform::PaletteEntry> entries(256);
        EXPECT_EQ(palette->GetEntries(entries.data()), platform::Ok);
        palette->Release();
        return entries;
    }
    static uint32_t Rgb(const platform::PaletteEntry& entry) {
        return entry.red << 16 | entry.green << 8 | entry.blue;
    }
    static uint32_t Default(int i) {
        return (((i >> 5) & 7) * 255 / 7) << 16 | (((i >> 2) & 7) * 255 / 7) << 8 |
               (i & 3) * 255 / 3;
    }
};

TEST_F(PaletteLoaderTest, MissingFileGivesTheDefaultPalette) {
    const std::vector<platform::PaletteEntry> entries = Load(TestFolder() + "/no palette.bmp");
    ASSERT_EQ(entries.size(), 256u);
    EXPECT_EQ(Rgb(entries[0]), 0x000000u);
    EXPECT_EQ(Rgb(entries[255]), 0xFFFFFFu);
    EXPECT_EQ(Rgb(entries[0xE0]), 0xFF0000u);
    EXPECT_EQ(Rgb(entries[0x1C]), 0x00FF00u);
    EXPECT_EQ(Rgb(entries[0x03]), 0x0000FFu);
    EXPECT_EQ(Rgb(entries[0x49]), 0x484855u);  // red 2/7, green 2/7, blue 1/3
    for (const platform::PaletteEntry& entry : entries) EXPECT_EQ(entry.flags, 0);
}

TEST_F(PaletteLoaderTest, ColourTableReplacesTheDefaults) {
    const std::string path = TestFolder() + "/palette8.bmp";
    std::vector<uint32_t> colours(256);
    for (int i = 0; i < 256; ++i) colours[i] = static_cast<uint32_t>(255 - i) << 16 | i << 8 | 7;
    WriteBmp8(path, 4, 1, colours, {0, 1, 2, 3}, 0);
    const std::vector<platform::PaletteEntry> entries = Load(path);
    ASSERT_EQ(entries.size(), 256u);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(Rgb(entries[i]), colours[i]) << i;
}

TEST_F(PaletteLoaderTest, OnlyTheCountedColoursAreReordered) {
    // Two colours counted; the file ends four bytes after them.
    const std::string path = TestFolder() + "/palette2.bmp";
    WriteBmp8(path, 4, 1, {0x112233, 0x445566}, {9, 8, 7, 6}, 2);
    const std::vector<platform::PaletteEntry> entries = Load(path);
    ASSERT_EQ(entries.size(), 256u);
    EXPECT_EQ(Rgb(entries[0]), 0x112233u);
    EXPECT_EQ(Rgb(entries[1]), 0x445566u);
    // The pixel bytes that follow are taken as they stand.
    EXPECT_EQ(entries[2].red, 9);
    EXPECT_EQ(entries[2].green, 8);
    EXPECT_EQ(entries[2].blue, 7);
    EXPECT_EQ(Rgb(entries[3]), Default(3));
    EXPECT_EQ(Rgb(entries[255]), Default(255));
}

TEST_F(PaletteLoaderTest, BrokenFilesNeverOverrun) {
    // A header that claims far more colours than a palette has.
    const std::string huge = TestFolder() + "/huge.bmp";
    WriteBmp8(huge, 1, 1, {0xABCDEF}, {0}, 0x7FFFFFFF);
    std::vector<platform::PaletteEntry> entries = Load(huge);
    ASSERT_EQ(entries.size(), 256u);
    EXPECT_EQ(Rgb(entries[0]), 0xABCDEFu);

    // A file shorter than its headers leaves the defaults.
    const std::string stub = TestFolder() + "/stub.bmp";
    std::ofstream(stub, std::ios::binary) << "BM short";
    entries = Load(stub);
    ASSERT_EQ(entries.size(), 256u);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(Rgb(entries[i]), Default(i)) << i;
}

TEST_F(PaletteLoaderTest, RefusedPaletteGivesNull) {
    platform::FailNext(platform::Op::CreatePalette, platform::ErrGeneric);
    EXPECT_EQ(LoadPaletteFromBitmap(painter.directDraw, "data\\bPalette.bmp"), nullptr);
}

}  // namespace
