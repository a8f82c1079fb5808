// The display device: full-screen flip chain, off-screen surfaces, palettes,
// clippers, blits, locks and BMP images.
//
// Surfaces hold 16-bit pixels (5-6-5 unless the headless host is told to use
// 5-5-5) or 32-bit ones. Colour keys and fill values are raw pixel values.
// Objects are reference counted: Release gives back one reference and the
// object goes with the last one. GetAttachedSurface adds a reference.
#pragma once
#include <cstdint>

#include "platform/Types.h"
#include "platform/Window.h"

namespace platform {

constexpr uint32_t DDSCL_FULLSCREEN = 0x1;
constexpr uint32_t DDSCL_EXCLUSIVE = 0x10;
constexpr uint32_t DDBLT_WAIT = 0x1000000;
constexpr uint32_t DDBLT_COLORFILL = 0x400;
constexpr uint32_t DDBLT_KEYSRC = 0x8000;
constexpr uint32_t DDFLIP_WAIT = 0x1;
constexpr uint32_t DDLOCK_WAIT = 0x1;
// Our own: the caller tells the surface, with NoteDrawn, every area it writes
// while locked, before it writes there (what the last clear left pending there
// is filled then). Without it a lock counts as having written everywhere.
constexpr uint32_t DDLOCK_WRITESNOTED = 0x40000000;

class Surface;
class Palette;
class Clipper;
class Image;

class DisplayDevice {
public:
    virtual ~DisplayDevice() = default;
    virtual Result SetCooperativeLevel(WindowHandle window, uint32_t flags) = 0;
    virtual Result SetDisplayMode(int width, int height, int bitDepth) = 0;
    // The primary surface with a flip chain of `backBufferCount` back buffers.
    virtual Result CreatePrimarySurface(int backBufferCount, Surface** primary) = 0;
    // An off-screen surface in the display's pixel format.
    virtual Result CreateOffscreenSurface(int width, int height, Surface** surface) = 0;
    virtual Result CreatePalette(const PaletteEntry entries[256], Palette** palette) = 0;
    virtual Result CreateClipper(Clipper** clipper) = 0;
    virtual void Release() = 0;
};

Result CreateDisplayDevice(DisplayDevice** device);

class Surface {
public:
    virtual ~Surface() = default;
    // The back buffer of a primary surface's flip chain.
    virtual Result GetAttachedSurface(Surface** backBuffer) = 0;
    // Locks the whole surface; fills width, height, pitch, pixels and format.
    virtual Result Lock(SurfaceDesc* desc, uint32_t flags) = 0;
    virtual Result Unlock() = 0;
    // During a lock with DDLOCK_WRITESNOTED: the caller is about to write
    // into `area`, and may read it after this call.
    virtual void NoteDrawn(const Rect& area) = 0;
    // With DDBLT_COLORFILL the source is ignored and `fillValue` is stored as
    // the raw pixel. Otherwise copies sourceRect (null: the whole source) to
    // destRect (null: the whole surface), stretching by nearest neighbour;
    // with DDBLT_KEYSRC pixels equal to the source's colour key are skipped.
    // An attached clipper cuts the destination, and the source in proportion.
    virtual Result Blt(const Rect* destRect, Surface* source, const Rect* sourceRect,
                       uint32_t flags, uint32_t fillValue) = 0;
    // Swaps the memory of the primary surface and its back buffer and shows it.
    virtual Result Flip(uint32_t flags) = 0;
    // Source colour key for blits, low and high raw pixel values.
    virtual Result SetColorKey(uint32_t low, uint32_t high) = 0;
    virtual Result GetPixelFormat(PixelFormat* format) = 0;
    // Width, height, pitch and format, without locking.
    virtual Result GetSurfaceDesc(SurfaceDesc* desc) = 0;
    virtual Result SetPalette(Palette* palette) = 0;
    virtual Result SetClipper(Clipper* clipper) = 0;
    // Copies the whole image to the top-left corner, converting each colour
    // by truncation (5-6-5: r>>3, g>>2, b>>3).
    virtual Result CopyFromImage(const Image* image) = 0;
    virtual void Release() = 0;
};

class Palette {
public:
    virtual ~Palette() = default;
    virtual Result GetEntries(PaletteEntry entries[256]) = 0;
    virtual void Release() = 0;
};

class Clipper {
public:
    virtual ~Clipper() = default;
    virtual Result SetClipList(const Rect* rects, int count) = 0;
    virtual void Release() = 0;
};

// A Windows BMP file read into memory as 8-bit-per-channel colours
// (1, 4, 8, 24 and 32 bits per pixel; bottom-up and top-down).
class Image {
public:
    virtual ~Image() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void Release() = 0;
};

// `fileName` is a game name ("data\\x.bmp"); see Files.h. A file larger than
// LargestBitmapFileBytes is refused unread: 4096 x 4096 pixels of 32 bits,
// far more than any picture of the game.
constexpr uint64_t LargestBitmapFileBytes = 4096 * 4096 * 4 + 64 * 1024;
Result LoadBitmapImage(const char* fileName, Image** image);

}  // namespace platform
