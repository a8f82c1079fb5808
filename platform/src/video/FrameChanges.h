// Remembers the frame last presented, so that presenting the next one can
// skip what did not change: a title or a fight moves a few hundred pixels of
// stars and craft, and leaves most of the 800 x 600 frame as it was. Where
// the frame tells what it drew, only the pieces this frame or the one shown
// before drew can differ (the rest is the background in both), less those
// that held the same picture in both, and only those are looked at.
#pragma once
#include <cstdint>
#include <vector>

#include "video/DrawnChunks.h"
#include "video/PixelStretcher.h"

namespace platform {

class FrameChanges {
public:
    // Bytes compared at once: one cache line, a piece of DrawnChunks.
    static constexpr int ChunkBytes = 64;
    // A row found changed nearly everywhere it was looked at (the screen
    // shakes, a star moved) is drawn where it may differ this many times
    // without comparing, since comparing it would only cost a read of the
    // frame before; then it is compared again.
    static constexpr uint8_t BusyRowFrames = 32;

    // Nothing is remembered: every row of the next frame counts as changed.
    void Forget();
    // A frame is to be drawn: called before its rows are taken.
    void Begin(const FrameView& frame);
    // The spans of frame row `row` that differ from the one remembered, in
    // order; all that may differ when the row was never seen or is drawn
    // without comparing for now.
    // What it returns is drawn, so the row is remembered as it is now.
    const std::vector<ColumnSpan>& TakeRow(const FrameView& frame, int row);

private:
    // Starts over when the frame's size or pixel size is new.
    void FitTo(const FrameView& frame);
    // The pieces of the row that may differ from the frame shown before
    // (AllChunks: every piece of the row); notes what this frame drew there.
    DrawnChunks::RowMask Candidates(const FrameView& frame, int row);
    // Calls `run(firstPixel, endPixel)` for each run of candidate pieces.
    template <typename Run>
    void ForEachCandidateRun(DrawnChunks::RowMask candidates, Run run) const;

    std::vector<uint8_t> memory_;  // the rows, packed
    // Per row: how many more times it is drawn whole before it is compared
    // again; 0 while `memory_` holds it and it is compared.
    std::vector<uint8_t> wholeFor_;
    // Per row: the pieces the frame shown before drew (AllChunks where that
    // was not known), and the background around them.
    std::vector<DrawnChunks::RowMask> shownDrawn_;
    std::vector<uint32_t> shownBackground_;
    // Per row: the pieces that held the picture of the frame shown before.
    // (A window smaller than the frame leaves out the same rows every frame
    // until it is forgotten, so every row taken was taken in that frame.)
    std::vector<DrawnChunks::RowMask> shownPicture_;
    // Whether this frame tells what it drew, and holds the picture the frame
    // before held.
    bool told_ = false;
    bool sameHeld_ = false;
    HeldPicture heldBefore_;
    std::vector<ColumnSpan> spans_;
    int width_ = 0;
    int height_ = 0;
    int bytesPerPixel_ = 0;
};

}  // namespace platform
