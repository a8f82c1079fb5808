// The picture path: any bytes as a BMP file, read into an image, copied into
// an off-screen surface of its size as the painter does, and read back.
#include <cstdlib>
#include <cstring>

#include "ScratchFolder.h"
#include "platform/Display.h"
#include "platform/Host.h"

namespace {

platform::DisplayDevice* display = nullptr;

// SDL's reader allocates the whole picture from the header before it reads a
// row, so a few bytes claiming a vast picture ask for gigabytes (reported, not
// ours to change). Such headers are left out; everything else goes through.
constexpr int64_t LargestPixelCount = 4096 * 4096;

int64_t ClaimedPixels(const uint8_t* data, size_t size) {
    // SDL reads a header cut short as if it went on with zeros.
    uint8_t header[26] = {};
    std::memcpy(header, data, size < sizeof header ? size : sizeof header);
    uint32_t headerSize = 0;
    std::memcpy(&headerSize, header + 14, 4);
    if (headerSize == 12) {   // OS/2: 16-bit sides
        uint16_t width = 0, height = 0;
        std::memcpy(&width, header + 18, 2);
        std::memcpy(&height, header + 20, 2);
        return int64_t(width) * height;
    }
    int32_t width = 0, height = 0;
    std::memcpy(&width, header + 18, 4);
    std::memcpy(&height, header + 22, 4);
    return std::abs(int64_t(width)) * std::abs(int64_t(height));
}

// Touches every pixel, so a surface smaller than it claims shows up.
void ReadEveryPixel(platform::Surface* surface) {
    platform::SurfaceDesc desc;
    if (platform::Failed(surface->Lock(&desc, platform::DDLOCK_WAIT))) std::abort();
    const auto* bytes = static_cast<const volatile uint8_t*>(desc.pixels);
    const int rowBytes = desc.width * int(desc.format.bitCount / 8);
    uint8_t sum = 0;
    for (int y = 0; y < desc.height; ++y)
        for (int x = 0; x < rowBytes; ++x) sum = uint8_t(sum + bytes[y * desc.pitch + x]);
    (void)sum;
    surface->Unlock();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::host::UseHeadless();
    EnterScratchFolder();
    if (platform::Failed(platform::CreateDisplayDevice(&display))) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (ClaimedPixels(data, size) > LargestPixelCount) return 0;
    WriteInputFile("data/fuzz.bmp", data, size);
    platform::Image* image = nullptr;
    if (platform::Failed(platform::LoadBitmapImage("data\\fuzz.bmp", &image))) return 0;
    if (image->Width() <= 0 || image->Height() <= 0) std::abort();
    // A picture larger than the display allows is refused, not a fault.
    platform::Surface* surface = nullptr;
    if (!platform::Failed(display->CreateOffscreenSurface(image->Width(), image->Height(), &surface))) {
        if (platform::Failed(surface->CopyFromImage(image))) std::abort();
        ReadEveryPixel(surface);
        surface->Release();
    }
    image->Release();
    return 0;
}
