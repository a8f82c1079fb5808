// The pixel loops behind Surface::Blt: colour fill, and the copy with
// nearest-neighbour stretching and an optional source colour key.
#pragma once
#include <cstdint>

#include "platform/Types.h"

namespace platform::blitter {

struct PixelView {
    uint8_t* pixels = nullptr;
    int pitch = 0;          // bytes per row
    int bytesPerPixel = 2;  // 2 or 4
};

// Source pixels with a raw value in low..high are not copied.
struct ColorKey {
    uint32_t low = 0;
    uint32_t high = 0;
};

// Stores the raw `value` in every pixel of `area` (already inside the surface).
void Fill(const PixelView& dest, const Rect& area, uint32_t value);

// Draws the part `visible` of the destination rectangle `destRect`, which
// shows `sourceRect` of the source scaled to its size. Each destination pixel
// takes the source pixel its position maps to in the whole rectangles, so a
// clipped blit shows the same pixels as the matching part of an unclipped one.
// `visible` lies inside both `destRect` and the destination surface.
void Copy(const PixelView& dest, const Rect& destRect, const Rect& visible, const PixelView& source,
          const Rect& sourceRect, const ColorKey* key);

}  // namespace platform::blitter
