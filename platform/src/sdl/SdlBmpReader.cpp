// BMP files read with SDL's reader, which takes every depth and row order.
#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "host/BmpReader.h"
#include "platform/Display.h"
#include "platform/Files.h"

namespace platform::bmpreader {
namespace {

// SDL's reader sets aside the whole picture from the header before it reads a
// row, so a few bytes claiming a vast picture would cost gigabytes. Pictures
// of the game are far smaller than this.
constexpr int64_t LargestPixelCount = 4096 * 4096;

// The pixel count the file's header claims (a header cut short reads as zeros).
int64_t ClaimedPixels(SDL_RWops* file) {
    uint8_t header[26] = {};
    SDL_RWread(file, header, 1, sizeof header);
    SDL_RWseek(file, 0, RW_SEEK_SET);
    auto little = [&header](int at, int bytes) {
        uint32_t value = 0;
        for (int i = bytes - 1; i >= 0; --i) value = value << 8 | header[at + i];
        return value;
    };
    if (little(14, 4) == 12)  // the old OS/2 header: 16-bit sides
        return int64_t(little(18, 2)) * little(20, 2);
    const int64_t width = static_cast<int32_t>(little(18, 4));
    const int64_t height = static_cast<int32_t>(little(22, 4));
    return (width < 0 ? -width : width) * (height < 0 ? -height : height);
}

}  // namespace

Result Read(const std::string& path, int* width, int* height, std::vector<uint8_t>* rgb) {
    std::vector<uint8_t> bytes;
    if (!ReadRegularFile(path, LargestBitmapFileBytes, &bytes, nullptr)) return ErrNotFound;
    // A BMP file begins with "BM"; anything else (a PNG under a .bmp name) is
    // not one, whatever its header would claim.
    if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M') {
        std::fprintf(stderr, "%s: not a BMP file\n", path.c_str());
        return ErrBadFormat;
    }
    SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (file == nullptr) return ErrOutOfMemory;
    if (ClaimedPixels(file) > LargestPixelCount) {
        SDL_RWclose(file);
        std::fprintf(stderr, "%s: the picture claims to be larger than any the game uses\n",
                     path.c_str());
        return ErrBadFormat;
    }
    SDL_Surface* loaded = SDL_LoadBMP_RW(file, 1);
    if (loaded == nullptr) {
        std::fprintf(stderr, "%s: not a readable BMP file (%s)\n", path.c_str(), SDL_GetError());
        return ErrBadFormat;
    }
    // One conversion gives plain RGB triples.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (converted == nullptr) return ErrOutOfMemory;

    *width = converted->w;
    *height = converted->h;
    rgb->assign(static_cast<size_t>(*width) * *height * 3, 0);
    const auto* rows = static_cast<const uint8_t*>(converted->pixels);
    for (int y = 0; y < *height; ++y)
        std::copy_n(rows + static_cast<ptrdiff_t>(y) * converted->pitch, *width * 3,
                    rgb->begin() + static_cast<ptrdiff_t>(y) * *width * 3);
    SDL_FreeSurface(converted);
    return Ok;
}

}  // namespace platform::bmpreader
