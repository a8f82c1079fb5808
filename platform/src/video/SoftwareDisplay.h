// The display device: cooperative level, display mode and the objects made
// from it. Surfaces live in main memory; the SDL host shows the primary.
#pragma once
#include "RefCounted.h"
#include "platform/Display.h"

namespace platform {

class SoftwareDisplay final : public DisplayDevice {
public:
    Result SetCooperativeLevel(WindowHandle window, uint32_t flags) override;
    Result SetDisplayMode(int width, int height, int bitDepth) override;
    Result CreatePrimarySurface(int backBufferCount, Surface** primary) override;
    Result CreateOffscreenSurface(int width, int height, Surface** surface) override;
    Result CreatePalette(const PaletteEntry entries[256], Palette** palette) override;
    Result CreateClipper(Clipper** clipper) override;
    void Release() override;

private:
    RefCount refs_;
    bool cooperative_ = false;
    bool modeSet_ = false;
    int width_ = 0;
    int height_ = 0;
    PixelFormat format_;
};

}  // namespace platform
