#include "shell/FrozenScreen.h"

#include <cstring>

#include "graphics/Painter.h"
#include "shell/AllObjects.h"

namespace {

// The bits of each channel that stay in it after a shift right by `shift`.
uint16_t ShiftedMask(const platform::PixelFormat& format, int shift) {
    const uint32_t channels[] = {format.redMask, format.greenMask, format.blueMask};
    uint32_t mask = 0;
    for (uint32_t channel : channels) mask |= (channel >> shift) & channel;
    return static_cast<uint16_t>(mask);
}

}  // namespace

void FrozenScreen::Capture() {
    int pitch = 0;
    const uint16_t* shown = painter.LockSurface(painter.primary, &pitch);
    if (shown == nullptr) return;
    width_ = painter.GetWidth();
    height_ = painter.GetHeight();
    pixels_.resize(static_cast<size_t>(width_) * height_);
    // A quarter and an eighth of each channel: no sum can spill into the next one.
    const uint16_t quarter = ShiftedMask(painter.pixelFormat, 2);
    const uint16_t eighth = ShiftedMask(painter.pixelFormat, 3);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const uint16_t pixel = shown[y * pitch + x];
            pixels_[static_cast<size_t>(y) * width_ + x] =
                static_cast<uint16_t>(((pixel >> 2) & quarter) + ((pixel >> 3) & eighth));
        }
    painter.primary->Unlock();
}

void FrozenScreen::Draw() const {
    if (pixels_.empty() || painter.LockBackBuffer() != 1) return;
    painter.NoteDrawn({0, 0, width_, height_});
    for (int y = 0; y < height_; ++y)
        std::memcpy(painter.lockedPixels + y * painter.pitchPixels,
                    pixels_.data() + static_cast<size_t>(y) * width_, width_ * sizeof(uint16_t));
    painter.UnlockBackBuffer();
}
