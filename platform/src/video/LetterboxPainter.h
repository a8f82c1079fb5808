// Draws the game's frames into a window-sized 32-bit picture, letterboxed:
// the frame stretched into its area, the bars around it black. The bars are
// cleared only when the picture or the area changes (a new window size, a new
// scaling); in between no frame writes to them, and each frame writes only
// what differs from the one before.
#pragma once
#include "video/FrameChanges.h"
#include "video/Letterbox.h"
#include "video/PixelStretcher.h"

namespace platform {

class LetterboxPainter {
public:
    // Returns the part of the picture that changed: all of it when the bars
    // were cleared, empty when the frame is the one drawn before.
    Rect Draw(const FrameView& frame, const PictureView& picture, Scaling scaling);
    // The next frame is drawn whole, bars and all (the picture's memory was
    // drawn over, or the window's contents were lost).
    void Forget();

private:
    void ClearBars(const PictureView& picture, const Rect& area) const;

    PixelStretcher stretcher_;
    FrameChanges changes_;  // the frame last drawn into `cleared_`
    PictureView cleared_;   // the picture whose bars are black, and its area
    Rect clearedArea_;
};

}  // namespace platform
