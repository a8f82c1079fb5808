// Remembers the frame last presented, so that presenting the next one can
// skip what did not change: a title or a fight moves a few hundred pixels of
// stars and craft, and leaves most of the 800 x 600 frame as it was.
#pragma once
#include <cstdint>
#include <vector>

#include "video/PixelStretcher.h"

namespace platform {

class FrameChanges {
public:
    // Bytes compared at once: one cache line.
    static constexpr int ChunkBytes = 64;
    // A row found changed nearly everywhere (the screen shakes) is drawn
    // whole this many times without comparing, since comparing it would only
    // cost a read of the frame before; then it is compared again.
    static constexpr uint8_t BusyRowFrames = 32;

    // Nothing is remembered: every row of the next frame counts as changed.
    void Forget();
    // The spans of frame row `row` that differ from the one remembered, in
    // order; the whole row when it was never seen or is drawn whole for now.
    // What it returns is drawn, so the row is remembered as it is now.
    const std::vector<ColumnSpan>& TakeRow(const FrameView& frame, int row);

private:
    // Starts over when the frame's size or pixel size is new.
    void FitTo(const FrameView& frame);

    std::vector<uint8_t> memory_;  // the rows, packed
    // Per row: how many more times it is drawn whole before it is compared
    // again; 0 while `memory_` holds it and it is compared.
    std::vector<uint8_t> wholeFor_;
    std::vector<ColumnSpan> spans_;
    int width_ = 0;
    int height_ = 0;
    int bytesPerPixel_ = 0;
};

}  // namespace platform
