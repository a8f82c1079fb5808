/*
 * Draws a frame into its letterbox area and returns the rectangle of the picture that was written.
 * The bars are painted only when the target or area differs from the last one cleared; otherwise
 * the stretcher draws alone, guided by the remembered changes.
 */
#include "video/LetterboxPainter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace platform {
namespace {

bool SamePicture(const PictureView& a, const PictureView& b) {
    return a.pixels == b.pixels && a.pitch == b.pitch && a.width == b.width && a.height == b.height;
}

void FillRow(const PictureView& picture, int y, int left, int right, uint32_t value) {
    // A side without a bar gives an empty range.
    if (left >= right) return;
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(picture.pixels) +
                                            static_cast<ptrdiff_t>(y) * picture.pitch);
    std::fill(row + left, row + right, value);
}

}  // namespace

void LetterboxPainter::ClearBars(const PictureView& picture, const Rect& area) const {
    const uint32_t black = picture.layout.fixedBits;
    for (int y = 0; y < picture.height; ++y) {
        if (y < area.top || y >= area.bottom) {
            FillRow(picture, y, 0, picture.width, black);
        } else {
            FillRow(picture, y, 0, area.left, black);
            FillRow(picture, y, area.right, picture.width, black);
        }
    }
}

Rect LetterboxPainter::Draw(const FrameView& frame, const PictureView& picture, Scaling scaling) {
    if (picture.width <= 0 || picture.height <= 0 || frame.width <= 0 || frame.height <= 0)
        return {};
    const Rect area =
        LetterboxArea(picture.width, picture.height, frame.width, frame.height, scaling);
    // This path relies on the buffer still holding the bars and the frame drawn before.
    if (SamePicture(picture, cleared_) && area == clearedArea_)
        return stretcher_.Draw(frame, picture, area, &changes_);
    ClearBars(picture, area);
    cleared_ = picture;
    clearedArea_ = area;
    // A new target or area lacks the earlier frame, so no row may be skipped as unchanged.
    changes_.Forget();
    stretcher_.Draw(frame, picture, area, &changes_);
    return {0, 0, picture.width, picture.height};
}

// changes_ can stay, as Draw forgets it whenever it clears the bars.
void LetterboxPainter::Forget() { cleared_ = PictureView{}; }

}  // namespace platform
