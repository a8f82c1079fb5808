#include "graphics/PaletteLoader.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "platform/Files.h"

namespace {

constexpr size_t FileHeaderSize = 14;
constexpr size_t InfoHeaderSize = 40;
constexpr int EntryCount = 256;

uint32_t ReadLittle(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

// How many entries of the colour table are the file's own (blue-green-red).
int ColoursInFile(const uint8_t info[InfoHeaderSize]) {
    const uint32_t headerSize = ReadLittle(info, 4);
    const uint32_t bitsPerPixel = ReadLittle(info + 14, 2);
    const uint32_t coloursUsed = ReadLittle(info + 32, 4);
    if (headerSize != InfoHeaderSize || bitsPerPixel > 8) return 0;
    const uint32_t count = coloursUsed != 0 ? coloursUsed : 1u << bitsPerPixel;
    // A broken header may claim more colours than a palette has.
    return static_cast<int>(std::min<uint32_t>(count, EntryCount));
}

// The 3-3-2 palette: three bits of red, three of green, two of blue.
void FillDefaultPalette(platform::PaletteEntry entries[EntryCount]) {
    for (int i = 0; i < EntryCount; ++i) {
        entries[i].red = static_cast<uint8_t>(((i >> 5) & 7) * 255 / 7);
        entries[i].green = static_cast<uint8_t>(((i >> 2) & 7) * 255 / 7);
        entries[i].blue = static_cast<uint8_t>((i & 3) * 255 / 3);
        entries[i].flags = 0;
    }
}

}  // namespace

platform::Palette* LoadPaletteFromBitmap(platform::DisplayDevice* directDraw,
                                         const char* fileName) {
    if (directDraw == nullptr) return nullptr;
    platform::PaletteEntry entries[EntryCount];
    FillDefaultPalette(entries);

    FILE* file = fileName != nullptr ? platform::OpenFileForReading(fileName) : nullptr;
    if (file != nullptr) {
        uint8_t fileHeader[FileHeaderSize] = {};
        uint8_t info[InfoHeaderSize] = {};
        const bool headersRead =
            std::fread(fileHeader, 1, FileHeaderSize, file) == FileHeaderSize &&
            std::fread(info, 1, InfoHeaderSize, file) == InfoHeaderSize;
        if (headersRead) {
            static_assert(sizeof(entries) == 1024);
            std::fread(entries, 1, sizeof(entries), file);
        }
        std::fclose(file);
        const int colours = headersRead ? ColoursInFile(info) : 0;
        for (int i = 0; i < colours; ++i) std::swap(entries[i].red, entries[i].blue);
    }

    platform::Palette* palette = nullptr;
    if (platform::Failed(directDraw->CreatePalette(entries, &palette))) return nullptr;
    return palette;
}
