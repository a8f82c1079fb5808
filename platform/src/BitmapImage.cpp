/*
 * Loads a BMP file through SDL and hands it out as tightly packed 24-bit RGB rows, top row first.
 * The caller's pointer is nulled before anything can fail, so after a failure past the argument
 * check it holds null. A planned fault is taken before the file is touched.
 */
#include "BitmapImage.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/Faults.h"
#include "platform/Files.h"

namespace platform {

BitmapImage::BitmapImage(int width, int height, std::vector<uint8_t> rgb)
    : width_(width), height_(height), rgb_(std::move(rgb)) {}

Result LoadBitmapImage(const char* fileName, Image** image) {
    if (image == nullptr || fileName == nullptr) return ErrInvalidParams;
    *image = nullptr;
    if (const Result fault = TakeFault(Op::LoadImage); Failed(fault)) return fault;

    const std::string path = TranslatePath(fileName);
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) return ErrNotFound;
    // The 1 makes SDL close the file, on failure too, so no path here closes it.
    SDL_Surface* loaded = SDL_LoadBMP_RW(file, 1);
    if (loaded == nullptr) {
        std::fprintf(stderr, "%s: not a readable BMP file (%s)\n", path.c_str(), SDL_GetError());
        return ErrBadFormat;
    }
    // SDL reads every depth and row order; one conversion gives plain RGB triples.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (rgb == nullptr) return ErrOutOfMemory;

    const int width = rgb->w;
    const int height = rgb->h;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3);
    const auto* rows = static_cast<const uint8_t*>(rgb->pixels);
    // SDL may pad its rows: at width 5 a row has 15 bytes of pixels but a pitch of 16, so each is
    // copied alone.
    for (int y = 0; y < height; ++y)
        std::copy_n(rows + static_cast<ptrdiff_t>(y) * rgb->pitch, width * 3,
                    pixels.begin() + static_cast<ptrdiff_t>(y) * width * 3);
    SDL_FreeSurface(rgb);

    *image = new BitmapImage(width, height, std::move(pixels));
    return Ok;
}

}  // namespace platform
