// The palette reader: any bytes as the palette bitmap. No file content may
// keep the palette from being made.
#include <cstdlib>

#include "ScratchFolder.h"
#include "graphics/PaletteLoader.h"
#include "platform/Host.h"

namespace {

platform::DisplayDevice* display = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::host::UseHeadless();
    EnterScratchFolder();
    if (platform::Failed(platform::CreateDisplayDevice(&display))) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteInputFile("data/bPalette.bmp", data, size);
    std::string problem;
    platform::Palette* palette = LoadPaletteFromBitmap(display, "data\\bPalette.bmp", &problem);
    if (palette == nullptr) std::abort();
    platform::PaletteEntry entries[256];
    if (platform::Failed(palette->GetEntries(entries))) std::abort();
    palette->Release();
    return 0;
}
