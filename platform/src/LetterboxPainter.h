// Draws the game's frames into a window-sized 32-bit picture, letterboxed:
// the frame stretched into its area, the bars around it black. The bars are
// cleared only when the picture or the area changes (a new window size, a new
// scaling); in between no frame writes to them.
#pragma once
#include "Letterbox.h"
#include "PixelStretcher.h"

namespace platform {

class LetterboxPainter {
public:
    void Draw(const FrameView& frame, const PictureView& picture, Scaling scaling);
    // The next frame clears the bars again (the picture's memory was drawn over).
    void Forget();

private:
    void ClearBars(const PictureView& picture, const Rect& area) const;

    PixelStretcher stretcher_;
    PictureView cleared_;  // the picture whose bars are black, and its area
    Rect clearedArea_;
};

}  // namespace platform
