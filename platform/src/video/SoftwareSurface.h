// A surface in main memory: 16- or 32-bit pixels, rows `pitch` bytes apart.
// A primary surface owns its back buffer; Flip swaps their pixel memory.
#pragma once
#include <cstdint>
#include <vector>

#include "RefCounted.h"
#include "platform/Display.h"
#include "video/Blitter.h"
#include "video/DrawnChunks.h"

namespace platform {

class RectClipper;
class SoftwarePalette;

class SoftwareSurface final : public Surface {
public:
    SoftwareSurface(int width, int height, const PixelFormat& format);
    // A primary surface with one back buffer of the same size and format.
    static SoftwareSurface* CreatePrimary(int width, int height, const PixelFormat& format);

    Result GetAttachedSurface(Surface** backBuffer) override;
    Result Lock(SurfaceDesc* desc, uint32_t flags) override;
    Result Unlock() override;
    void NoteDrawn(const Rect& area) override;
    Result Blt(const Rect* destRect, Surface* source, const Rect* sourceRect, uint32_t flags,
               uint32_t fillValue) override;
    Result Flip(uint32_t flags) override;
    Result SetColorKey(uint32_t low, uint32_t high) override;
    Result GetPixelFormat(PixelFormat* format) override;
    Result GetSurfaceDesc(SurfaceDesc* desc) override;
    Result SetPalette(Palette* palette) override;
    Result SetClipper(Clipper* clipper) override;
    Result CopyFromImage(const Image* image) override;
    void Release() override;

private:
    ~SoftwareSurface() override;
    Rect Bounds() const { return {0, 0, width_, height_}; }
    blitter::PixelView View() { return {memory_.data(), pitch_, bytesPerPixel_}; }
    // The parts of `dest` a blit may draw into, after the clipper and the
    // surface edges, into `areas` (emptied first).
    Result VisibleAreas(const Rect& dest, std::vector<Rect>* areas) const;
    Result CopyFrom(SoftwareSurface& source, const Rect& dest, const Rect* sourceRect, bool useKey);
    // Draws the visible part `area` of a blit whose picture this buffer may
    // hold: the pieces it draws over the background keep it.
    void CopyHeld(const blitter::PixelView& source, const Rect& dest, const Rect& area,
                  const Rect& from, const blitter::ColorKey* key);
    Result Fill(const Rect& dest, uint32_t value);
    // A fill of part of the surface with its background, which leaves the
    // pieces it covers that are background already (or pending) as they are.
    void FillWithBackground(const Rect& area);
    // Fills what is still pending of the last clear in `area`, before
    // anything there is drawn over or read.
    void FillPending(const Rect& area);
    // The memory may change: blits from this surface can no longer be held.
    void Changed();

    RefCount refs_;
    int width_;
    int height_;
    int bytesPerPixel_;
    int pitch_;
    PixelFormat format_;
    std::vector<uint8_t> memory_;
    DrawnChunks drawn_;  // of `memory_`, swapped with it by Flip
    uint64_t content_;   // new whenever the pixels may change
    bool locked_ = false;
    bool hasKey_ = false;
    blitter::ColorKey key_;
    RectClipper* clipper_ = nullptr;
    SoftwarePalette* palette_ = nullptr;
    SoftwareSurface* backBuffer_ = nullptr;  // set on a primary surface only
    // Kept from blit to blit, so a frame's blits allocate nothing.
    std::vector<Rect> areas_;
    std::vector<uint8_t> selfCopy_;  // a blit within the surface reads from here
};

}  // namespace platform
