// The picture path: any bytes as a BMP file, read into an image, copied into
// an off-screen surface of its size as the painter does, and read back.
#include <cstdlib>
#include <cstring>

#include "ScratchFolder.h"
#include "platform/Display.h"
#include "platform/Host.h"

namespace {

platform::DisplayDevice* display = nullptr;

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
    WriteInputFile("data/fuzz.bmp", data, size);
    platform::Image* image = nullptr;
    if (platform::Failed(platform::LoadBitmapImage("data\\fuzz.bmp", &image))) return 0;
    if (image->Width() <= 0 || image->Height() <= 0) std::abort();
    // A picture larger than the display allows is refused, not a fault.
    platform::Surface* surface = nullptr;
    if (!platform::Failed(
            display->CreateOffscreenSurface(image->Width(), image->Height(), &surface))) {
        if (platform::Failed(surface->CopyFromImage(image))) std::abort();
        ReadEveryPixel(surface);
        surface->Release();
    }
    image->Release();
    return 0;
}
