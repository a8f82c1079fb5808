/*
 * Creates the display device and, through it, surfaces, palettes and clippers, each returned
 * through a pointer the caller passes in. A primary surface takes three steps in order: a
 * cooperative level, which allows a mode to be set, then the mode, whose size and format the
 * device keeps, then the surface built from them. Offscreen surfaces, palettes and clippers can be
 * made without either step. Apart from release, each device call asks TakeFault whether it must
 * fail before it changes the device or creates anything.
 */
#include "video/SoftwareDisplay.h"

#include "host/HostState.h"
#include "host/HostVideo.h"
#include "platform/Faults.h"
#include "video/RectClipper.h"
#include "video/SoftwarePalette.h"
#include "video/SoftwareSurface.h"

namespace platform {
namespace {

// At 32 bits a pixel, a square of this side needs 16384 * 16384 * 4 = 1,073,741,824 bytes, which
// still fits a signed 32-bit int.
constexpr int LargestSurfaceSide = 16384;

struct Mode {
    int width;
    int height;
};
// The modes a display of the game's time offered.
constexpr Mode supportedModes[] = {{320, 240}, {640, 480}, {800, 600}, {1024, 768}};

bool IsSupported(int width, int height) {
    for (const Mode& mode : supportedModes)
        if (mode.width == width && mode.height == height) return true;
    return false;
}

// Before a mode is set, surfaces take the desktop's 16-bit format.
PixelFormat FormatFor(int bitDepth) {
    if (bitDepth == 32) return {32, 0x00FF0000, 0x0000FF00, 0x000000FF};
    // Both 16-bit layouts report a bit count of 16, so readers such as the stretcher tell them
    // apart by the green mask.
    if (hoststate::Uses555()) return {16, 0x7C00, 0x03E0, 0x001F};
    return {16, 0xF800, 0x07E0, 0x001F};
}

}  // namespace

Result CreateDisplayDevice(DisplayDevice** device) {
    if (device == nullptr) return ErrInvalidParams;
    *device = nullptr;
    // The result is already null here, so a caller that meets a fault is not left with a stale
    // pointer.
    if (const Result fault = TakeFault(Op::CreateDisplay); Failed(fault)) return fault;
    *device = new SoftwareDisplay();
    return Ok;
}

void SoftwareDisplay::Release() {
    if (refs_.Drop()) delete this;
}

Result SoftwareDisplay::SetCooperativeLevel(WindowHandle window, uint32_t) {
    if (const Result fault = TakeFault(Op::SetDisplayCooperativeLevel); Failed(fault)) return fault;
    if (window == nullptr) return ErrInvalidParams;
    cooperative_ = true;
    return Ok;
}

Result SoftwareDisplay::SetDisplayMode(int width, int height, int bitDepth) {
    if (const Result fault = TakeFault(Op::SetDisplayMode); Failed(fault)) return fault;
    if (!cooperative_) return ErrInvalidParams;
    // A refused mode returns before any field is written, so an earlier mode stays in force.
    if ((bitDepth != 16 && bitDepth != 32) || !IsSupported(width, height)) return ErrUnsupported;
    width_ = width;
    height_ = height;
    format_ = FormatFor(bitDepth);
    modeSet_ = true;
    return Ok;
}

Result SoftwareDisplay::CreatePrimarySurface(int backBufferCount, Surface** primary) {
    if (primary == nullptr) return ErrInvalidParams;
    *primary = nullptr;
    if (const Result fault = TakeFault(Op::CreatePrimarySurface); Failed(fault)) return fault;
    if (!modeSet_) return ErrInvalidParams;
    if (backBufferCount != 1) return ErrUnsupported;
    *primary = SoftwareSurface::CreatePrimary(width_, height_, format_);
    return Ok;
}

Result SoftwareDisplay::CreateOffscreenSurface(int width, int height, Surface** surface) {
    if (surface == nullptr) return ErrInvalidParams;
    *surface = nullptr;
    if (const Result fault = TakeFault(Op::CreateOffscreenSurface); Failed(fault)) return fault;
    if (width <= 0 || height <= 0) return ErrInvalidParams;
    // The limit itself is accepted; a side of 16385 is reported as out of memory without trying to
    // allocate.
    if (width > LargestSurfaceSide || height > LargestSurfaceSide) return ErrOutOfMemory;
    *surface = new SoftwareSurface(width, height, modeSet_ ? format_ : FormatFor(16));
    return Ok;
}

Result SoftwareDisplay::CreatePalette(const PaletteEntry entries[256], Palette** palette) {
    if (palette == nullptr || entries == nullptr) return ErrInvalidParams;
    *palette = nullptr;
    if (const Result fault = TakeFault(Op::CreatePalette); Failed(fault)) return fault;
    *palette = new SoftwarePalette(entries);
    return Ok;
}

Result SoftwareDisplay::CreateClipper(Clipper** clipper) {
    if (clipper == nullptr) return ErrInvalidParams;
    *clipper = nullptr;
    if (const Result fault = TakeFault(Op::CreateClipper); Failed(fault)) return fault;
    *clipper = new RectClipper();
    return Ok;
}

}  // namespace platform
