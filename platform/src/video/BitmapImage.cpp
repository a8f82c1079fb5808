/*
 * Loads a BMP file into an image object that takes over the decoded pixels by move.
 */
#include "video/BitmapImage.h"

#include <utility>

#include "host/BmpReader.h"
#include "platform/Faults.h"
#include "platform/Files.h"

namespace platform {

BitmapImage::BitmapImage(int width, int height, std::vector<uint8_t> rgb)
    : width_(width), height_(height), rgb_(std::move(rgb)) {}

Result LoadBitmapImage(const char* fileName, Image** image) {
    if (image == nullptr || fileName == nullptr) return ErrInvalidParams;
    *image = nullptr;
    // Comes after the output is cleared, so an injected fault or a failed read leaves the caller
    // with null. On success the caller owns the image and frees it with Release.
    if (const Result fault = TakeFault(Op::LoadImage); Failed(fault)) return fault;

    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    const Result read = bmpreader::Read(FindFileForReading(fileName), &width, &height, &pixels);
    if (Failed(read)) return read;
    *image = new BitmapImage(width, height, std::move(pixels));
    return Ok;
}

}  // namespace platform
