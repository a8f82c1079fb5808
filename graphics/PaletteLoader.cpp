/*
 * Builds a device palette from the colour table at the front of a BMP file, with a computed 3-3-2
 * palette to fall back on. LoadPaletteFromBitmap fills the defaults first, lets ReadColourTable
 * write over them, and fills them again if that reports a problem. The problem text doubles as the
 * success flag: empty means the entries can be used. File entries arrive blue first, so red and
 * blue are swapped just before the device gets them.
 */
#include "graphics/PaletteLoader.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "core/FileProblems.h"
#include "platform/Files.h"

namespace {

constexpr size_t FileHeaderSize = 14;
constexpr size_t InfoHeaderSize = 40;
constexpr int EntryCount = 256;

// Goes from the last byte down, so the first ends up lowest: 28 00 00 00 gives 0x28 = 40. A
// `count` above 4 would shift bytes out of the result.
uint32_t ReadLittle(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

// Both numbers travel as unsigned long long, so a format may hold only %llu, at most two. Text
// beyond 127 characters is cut.
std::string Format(const char* format, unsigned long long a, unsigned long long b = 0) {
    char text[128];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// Reads the colour table (blue-green-red, as in the file) into `entries`;
// `colours` of them are the file's own. What is wrong with the file, "" when
// nothing is.
std::string ReadColourTable(FILE* file, platform::PaletteEntry entries[EntryCount], int* colours) {
    uint8_t headers[FileHeaderSize + InfoHeaderSize] = {};
    const size_t got = std::fread(headers, 1, sizeof headers, file);
    if (got == 0) return "Datei ist leer (0 Bytes)";
    // Tested before the length, so a short file of another kind is called no BMP rather than a
    // truncated one.
    if (got < 2 || headers[0] != 'B' || headers[1] != 'M') return "keine BMP-Datei";
    if (got < sizeof headers)
        return Format("Datei zu kurz f\xFCr den BMP-Kopf (%llu Bytes, er braucht %llu)", got,
                      sizeof headers);
    const uint8_t* info = headers + FileHeaderSize;
    const uint32_t headerSize = ReadLittle(info, 4);
    const uint32_t bitsPerPixel = ReadLittle(info + 14, 2);
    const uint32_t coloursUsed = ReadLittle(info + 32, 4);
    if (headerSize != InfoHeaderSize)
        return Format("BMP-Kopf unbekannter Art (%llu Bytes statt %llu)", headerSize,
                      InfoHeaderSize);
    // Also keeps the shift below small: at most 1u << 8 = 256.
    if (bitsPerPixel > 8)
        return Format(
            "keine Farbtabelle (%llu Bit je Pixel, eine Palette hat h\xF6"
            "chstens 8)",
            bitsPerPixel);
    // Zero in this field stands for the full table of the bit depth: 4 bits give 1u << 4 = 16
    // colours.
    const uint32_t count = coloursUsed != 0 ? coloursUsed : 1u << bitsPerPixel;
    if (count > EntryCount)
        return Format(
            "Farbtabelle mit %llu Farben (h\xF6"
            "chstens %llu)",
            count, EntryCount);
    static_assert(sizeof(platform::PaletteEntry) == 4);
    const size_t read = std::fread(entries, sizeof(platform::PaletteEntry), EntryCount, file);
    // By now `entries` may be partly overwritten; the caller restores the defaults when it sees
    // the text.
    if (read < count) return Format("Farbtabelle zu kurz (%llu von %llu Farben)", read, count);
    *colours = static_cast<int>(count);
    return "";
}

// The 3-3-2 palette: three bits of red, three of green, two of blue.
void FillDefaultPalette(platform::PaletteEntry entries[EntryCount]) {
    for (int i = 0; i < EntryCount; ++i) {
        // Multiplying before dividing lets the top step reach 255. Entry 182 (binary 101 101 10)
        // gives red and green 5 * 255 / 7 = 182 and blue 2 * 255 / 3 = 170.
        entries[i].red = static_cast<uint8_t>(((i >> 5) & 7) * 255 / 7);
        entries[i].green = static_cast<uint8_t>(((i >> 2) & 7) * 255 / 7);
        entries[i].blue = static_cast<uint8_t>((i & 3) * 255 / 3);
        entries[i].flags = 0;
    }
}

}  // namespace

platform::Palette* LoadPaletteFromBitmap(platform::DisplayDevice* directDraw, const char* fileName,
                                         std::string* problem) {
    // `problem` must not be null. It stays empty for a null file name, which gives the default
    // palette without complaint.
    problem->clear();
    if (directDraw == nullptr) return nullptr;
    platform::PaletteEntry entries[EntryCount];
    FillDefaultPalette(entries);
    platform::FileCheck check;
    FILE* file = fileName != nullptr ? platform::OpenFileForReading(
                                           fileName, platform::LargestBitmapFileBytes, &check)
                                     : nullptr;
    // Stays 0 without a file, so the swap below leaves the default palette alone, which is already
    // in the right order.
    int colours = 0;
    if (file == nullptr) {
        if (fileName != nullptr) *problem = RefusalReason(fileName, check);
    } else {
        *problem = ReadColourTable(file, entries, &colours);
        std::fclose(file);
    }
    // A file that is not a whole palette bitmap gives the default palette, whole.
    if (!problem->empty()) FillDefaultPalette(entries);
    else
        for (int i = 0; i < colours; ++i) std::swap(entries[i].red, entries[i].blue);

    platform::Palette* palette = nullptr;
    if (platform::Failed(directDraw->CreatePalette(entries, &palette))) return nullptr;
    return palette;
}
