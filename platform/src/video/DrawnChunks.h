// Which parts of a surface's rows were drawn since it was last cleared whole:
// per row, one bit for each piece of ChunkBytes bytes. Outside the marked
// pieces every pixel holds the background, the value of that clear. So a
// clear need only fill what was drawn, and presenting need look only where
// this frame or the one shown before drew.
//
// A clear to the same background fills what was drawn, except the pieces
// holding the buffer's held picture (HeldPicture): they become pending,
// background in name, and are filled only when something else draws there or
// the frame is shown; drawn again with the same picture, they need no writing
// at all.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Types.h"
#include "video/HeldPicture.h"

namespace platform {

class DrawnChunks {
public:
    static constexpr int MaxChunks = 64;
    using RowMask = uint64_t;
    static constexpr RowMask AllChunks = ~RowMask{0};

    // Nothing drawn, the background 0 (a new surface's memory).
    void FitTo(int width, int height, int bytesPerPixel);

    // The area (clipped to the surface) may have been written. Its pending
    // pieces must have been filled first.
    void Mark(const Rect& area);
    // Mark of the one pixel x, y, done at once unless its piece is pending:
    // whether it was.
    bool MarkPixel(int x, int y) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return true;
        const RowMask piece = RowMask{1} << (x >> chunkShift_);
        const auto at = static_cast<size_t>(y);
        if (pending_[at] & piece) return false;
        rows_[at] |= piece;
        picture_[at] &= ~piece;
        return true;
    }
    // Anything may have been written (a lock whose writes are not told), with
    // nothing pending.
    void MarkAll();
    // Every pixel now holds `background`.
    void Cleared(uint32_t background);
    // Every pixel is to hold the background again: calls `fill(run)` for what
    // was drawn, one rectangle a run of a row, except the pieces holding the
    // held picture, which become pending.
    template <typename Fill>
    void ClearLater(Fill fill);
    // Calls `fill(run)` for the pending pieces in `area`, one rectangle a run
    // of a row, for the caller to fill with the background now.
    template <typename Fill>
    void TakePending(const Rect& area, Fill fill);

    // `picture` is to be drawn: whether it may be held in this frame. The
    // first large picture after a clear is held; the pieces that held
    // another before are forgotten.
    bool MayHold(const HeldPicture& picture);
    // Pieces `mask` of row y now hold the held picture over the background.
    void MarkPicture(int y, RowMask mask);

    // Calls `draw(run)` for each run of pieces `mask` of row y, as the
    // rectangle of its pixels in [left, right).
    template <typename Draw>
    void ForEachRunOfRow(int y, RowMask mask, int left, int right, Draw draw) const;

    // The pieces from the first of `mask` to its last.
    static RowMask Spanning(RowMask mask);

    // The pieces of a row that pixels [left, right) touch, and those they cover.
    RowMask Touched(int left, int right) const;
    RowMask Covered(int left, int right) const;

    RowMask Row(int y) const { return rows_[static_cast<size_t>(y)]; }
    RowMask Pending(int y) const { return pending_[static_cast<size_t>(y)]; }
    RowMask Picture(int y) const { return picture_[static_cast<size_t>(y)]; }
    const HeldPicture& Held() const { return held_; }
    uint32_t Background() const { return background_; }
    int ChunkBytes() const { return chunkBytes_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int BytesPerPixel() const { return bytesPerPixel_; }

    // The chunks a frame presented now drew, for the host that shows it: set
    // just before the host's present call, whose form every host shares.
    static const DrawnChunks* Presented();
    static void SetPresented(const DrawnChunks* chunks);

private:
    void PendingTaken(int y, RowMask mask);
    void Pend(int y, RowMask mask);

    std::vector<RowMask> rows_;
    // Background in name, still holding the picture; never drawn at the same time.
    std::vector<RowMask> pending_;
    // Holding `held_`, drawn or pending.
    std::vector<RowMask> picture_;
    HeldPicture held_;
    bool heldSinceClear_ = false;
    bool anyPending_ = false;
    uint32_t background_ = 0;
    int width_ = 0;
    int height_ = 0;
    int bytesPerPixel_ = 2;
    int chunkBytes_ = 64;
    int chunkShift_ = 5;  // log2 of the pixels of a piece
};

// Calls `run(first, end)` for each run of set bits of `mask`, as chunk
// numbers [first, end).
template <typename Run>
void ForEachRun(DrawnChunks::RowMask mask, Run run) {
    while (mask != 0) {
        const int first = __builtin_ctzll(mask);
        const DrawnChunks::RowMask fromFirst = mask >> first;
        const int end =
            ~fromFirst == 0 ? DrawnChunks::MaxChunks : first + __builtin_ctzll(~fromFirst);
        run(first, end);
        mask = end >= DrawnChunks::MaxChunks ? 0 : mask & (DrawnChunks::AllChunks << end);
    }
}

template <typename Draw>
void DrawnChunks::ForEachRunOfRow(int y, RowMask mask, int left, int right, Draw draw) const {
    right = std::min(right, width_);
    ForEachRun(mask, [&](int first, int end) {
        const Rect run{std::max(left, first << chunkShift_), y, std::min(right, end << chunkShift_),
                       y + 1};
        if (run.left < run.right) draw(run);
    });
}

template <typename Fill>
void DrawnChunks::ClearLater(Fill fill) {
    for (int y = 0; y < height_; ++y) {
        const RowMask drawn = Row(y);
        ForEachRunOfRow(y, drawn & ~Picture(y), 0, width_, fill);
        Pend(y, drawn & Picture(y));
        rows_[static_cast<size_t>(y)] = 0;
    }
    heldSinceClear_ = false;
}

template <typename Fill>
void DrawnChunks::TakePending(const Rect& area, Fill fill) {
    if (!anyPending_) return;
    const RowMask mask = Touched(area.left, area.right);
    const int top = std::max(area.top, 0);
    const int bottom = std::min(area.bottom, height_);
    for (int y = top; y < bottom; ++y) {
        const RowMask taken = Pending(y) & mask;
        if (taken == 0) continue;
        ForEachRunOfRow(y, taken, 0, width_, fill);
        PendingTaken(y, taken);
    }
    // Taken over the whole surface, nothing is pending any more.
    if (top == 0 && bottom == height_ && mask == Touched(0, width_)) anyPending_ = false;
}

}  // namespace platform
