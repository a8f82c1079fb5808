/*
 * Checks how LoadPaletteFromBitmap turns a bitmap's colour table into a 256-entry palette, and
 * what it falls back to when the file is unusable. The tests write small bitmaps or odd files into
 * the test folder, load them through the Load helper and compare the entries with the table
 * written or with a computed default. A second channel is the problem text: it stays empty for a
 * usable file and names the reason otherwise. A bad file still yields a palette; null is expected
 * when the platform refuses to create one.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "GraphicsTestSupport.h"
#include "graphics/PaletteLoader.h"
#include "platform/Faults.h"

namespace {

class PaletteLoaderTest : public CreatedPainterTest {
protected:
    // The entries of the palette read from `path`; fails the test when none
    // is made. What was wrong with the file is left in `problem`.
    std::vector<platform::PaletteEntry> Load(const std::string& path) {
        // The caller owns the returned palette, so it is released once its entries are copied out.
        // The early return keeps a null result from being dereferenced, as EXPECT_NE does not stop
        // the function.
        platform::Palette* palette =
            LoadPaletteFromBitmap(painter.directDraw, path.c_str(), &problem);
        EXPECT_NE(palette, nullptr);
        if (palette == nullptr) return {};
        std::vector<platform::PaletteEntry> entries(256);
        EXPECT_EQ(palette->GetEntries(entries.data()), platform::Ok);
        palette->Release();
        return entries;
    }
    // Packs an entry as 0xRRGGBB, the order in which the tests write their colours, and leaves the
    // flags out.
    static uint32_t Rgb(const platform::PaletteEntry& entry) {
        return entry.red << 16 | entry.green << 8 | entry.blue;
    }
    // The expected fallback colour: three bits of red, three of green, two of blue, each stretched
    // to 0..255. For i = 0x49 the parts are 2, 2 and 1, giving 2 * 255 / 7 = 72 (0x48) twice and
    // 255 / 3 = 85 (0x55), so 0x484855.
    static uint32_t Default(int i) {
        return (((i >> 5) & 7) * 255 / 7) << 16 | (((i >> 2) & 7) * 255 / 7) << 8 |
               (i & 3) * 255 / 3;
    }
    std::string problem;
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
    // Red falls while green rises and blue stays at 7, so swapped channels or shifted entries
    // cannot go unnoticed. Entry 0 is 0xFF0007.
    for (int i = 0; i < 256; ++i) colours[i] = static_cast<uint32_t>(255 - i) << 16 | i << 8 | 7;
    // The trailing 0 is the colour count in the header, which in an 8-bit bitmap stands for the
    // full 256.
    WriteBmp8(path, 4, 1, colours, {0, 1, 2, 3}, 0);
    const std::vector<platform::PaletteEntry> entries = Load(path);
    ASSERT_EQ(entries.size(), 256u);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(Rgb(entries[i]), colours[i]) << i;
    EXPECT_EQ(problem, "");
}

TEST_F(PaletteLoaderTest, OnlyTheCountedColoursAreReordered) {
    // Two colours counted; the file ends four bytes after them.
    const std::string path = TestFolder() + "/palette2.bmp";
    // A table entry is stored as blue, green, red and a spare byte, so counted colours need red
    // and blue swapped. The four pixel bytes fall where entry 2 would be and are not swapped: 9,
    // 8, 7 come out as red, green, blue. From entry 3 on the file has nothing and the defaults
    // remain.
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
    EXPECT_EQ(problem, "");
}

// A file that is not a whole palette bitmap leaves the default palette whole,
// and says why, for the player's message.
TEST_F(PaletteLoaderTest, BrokenFilesGiveTheDefaultPaletteAndSayWhy) {
    namespace fs = std::filesystem;
    const fs::path folder = TestFolder() + "/broken";
    fs::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the bytes are on disk before a
    // later cut resizes the file.
    auto write = [&folder](const char* name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    };
    auto cut = [&folder](const char* name, uintmax_t size) {
        fs::resize_file(folder / name, size);
    };
    write("empty.bmp", "");
    write("png.bmp", "\x89PNG\r\n\x1a\n and more of a PNG");
    write("stub.bmp", "BM short");
    WriteBmp8((folder / "huge-count.bmp").string(), 1, 1, {0xABCDEF}, {0}, 0x7FFFFFFF);
    WriteBmp8((folder / "cut.bmp").string(), 4, 1, std::vector<uint32_t>(256, 0x123456),
              {0, 1, 2, 3}, 0);
    // Keeps the 54 header bytes and 100 entries of four bytes, although the header promises 256
    // colours.
    cut("cut.bmp", 54 + 4 * 100);
    WriteBmp24((folder / "rgb.bmp").string(), 2, 2, std::vector<uint32_t>(4, 0x112233));
    WriteBmp8((folder / "os2.bmp").string(), 1, 1, {0xABCDEF}, {0}, 0);
    {
        // Opening for both reading and writing changes the byte in place; output alone would
        // truncate the file. The inner block closes the stream before the file is loaded.
        std::fstream os2(folder / "os2.bmp", std::ios::binary | std::ios::in | std::ios::out);
        os2.seekp(14);
        os2.put(12);  // the old OS/2 header's size
    }
    fs::create_directory(folder / "folder.bmp");
    // Opening a FIFO for reading waits for a writer, so the loader must look at the file type
    // first or this test hangs. mkfifo fails if the name exists, and create_symlink throws, so the
    // folder must start without them.
    ASSERT_EQ(mkfifo((folder / "fifo.bmp").c_str(), 0644), 0);
    // This device never reaches an end, so reading until end of file would not finish.
    fs::create_symlink("/dev/zero", folder / "zero.bmp");
    write("large.bmp", "BM");
    cut("large.bmp", platform::LargestBitmapFileBytes + 1);  // sparse: no disk taken
    // The expected texts are Latin-1 bytes, \xFC being u with diaeresis. Some literals are split
    // after \xF6 because the following c would otherwise be read as another hex digit.
    const struct {
        const char* name;
        std::string said;
    } cases[] = {
        {"missing.bmp", "Datei fehlt"},
        {"empty.bmp", "Datei ist leer (0 Bytes)"},
        {"png.bmp", "keine BMP-Datei"},
        {"stub.bmp", "Datei zu kurz f\xFCr den BMP-Kopf (8 Bytes, er braucht 54)"},
        {"huge-count.bmp",
         "Farbtabelle mit 2147483647 Farben (h\xF6"
         "chstens 256)"},
        {"cut.bmp", "Farbtabelle zu kurz (100 von 256 Farben)"},
        {"rgb.bmp",
         "keine Farbtabelle (24 Bit je Pixel, eine Palette hat h\xF6"
         "chstens 8)"},
        {"os2.bmp", "BMP-Kopf unbekannter Art (12 Bytes statt 40)"},
        {"folder.bmp", "ein Ordner, keine Datei"},
        {"fifo.bmp", "keine gew\xF6hnliche Datei, sondern eine FIFO (benannte Pipe)"},
        {"zero.bmp", "keine gew\xF6hnliche Datei, sondern ein Ger\xE4t"},
        {"large.bmp", "Datei zu gro\xDF (" + std::to_string(platform::LargestBitmapFileBytes + 1) +
                          " Bytes, h\xF6"
                          "chstens " +
                          std::to_string(platform::LargestBitmapFileBytes) + ")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<platform::PaletteEntry> entries = Load((folder / c.name).string());
        // Finding the text at position 0 makes this a prefix test: the message may go on after the
        // expected words.
        EXPECT_EQ(problem.rfind(c.said, 0), 0u) << problem;
        ASSERT_EQ(entries.size(), 256u);
        for (int i = 0; i < 256; ++i) EXPECT_EQ(Rgb(entries[i]), Default(i)) << i;
    }
}

// The fault hits the palette's creation, not the file, so there is no default to fall back to and
// the result is null.
TEST_F(PaletteLoaderTest, RefusedPaletteGivesNull) {
    platform::FailNext(platform::Op::CreatePalette, platform::ErrGeneric);
    EXPECT_EQ(LoadPaletteFromBitmap(painter.directDraw, "data\\bPalette.bmp", &problem), nullptr);
}

}  // namespace
