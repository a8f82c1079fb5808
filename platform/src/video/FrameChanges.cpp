/*
 * Finds which column spans of each frame row must be drawn again. Begin runs once a frame and
 * settles whether the frame's drawn masks can be used; TakeRow then narrows a row to candidate
 * pieces and compares those with the remembered bytes. Taking a row also updates what is
 * remembered, so each row is to be taken once a frame and its spans drawn.
 */
#include "video/FrameChanges.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace platform {
namespace {

// Sixteen bytes a step, which SSE2 (every x86-64 has it) compares in a few
// instructions; written word by word, the compiler kept the compare scalar.
using Lane = uint64_t __attribute__((vector_size(16)));

Lane LaneAt(const uint8_t* bytes) {
    Lane lane;
    // Copying through memcpy allows row addresses that are not aligned to 16 bytes.
    std::memcpy(&lane, bytes, sizeof lane);
    return lane;
}

bool SameChunk(const uint8_t* a, const uint8_t* b) {
    // Differences of all four lanes are gathered without an early exit; one differing bit anywhere
    // leaves the result nonzero.
    Lane difference = {0, 0};
    for (size_t offset = 0; offset < FrameChanges::ChunkBytes; offset += sizeof(Lane))
        difference |= LaneAt(a + offset) ^ LaneAt(b + offset);
    return (difference[0] | difference[1]) == 0;
}

bool Same(const uint8_t* a, const uint8_t* b, int bytes) {
    if (bytes == FrameChanges::ChunkBytes) return SameChunk(a, b);
    return std::memcmp(a, b, static_cast<size_t>(bytes)) == 0;
}

}  // namespace

void FrameChanges::Forget() {
    // A count of 1 makes the next TakeRow return the row uncompared and copy it into memory_. The
    // full drawn mask and empty picture mask make every piece a candidate, whatever the
    // background.
    std::fill(wholeFor_.begin(), wholeFor_.end(), 1);
    std::fill(shownDrawn_.begin(), shownDrawn_.end(), DrawnChunks::AllChunks);
    std::fill(shownPicture_.begin(), shownPicture_.end(), 0);
}

void FrameChanges::Begin(const FrameView& frame) {
    FitTo(frame);
    const DrawnChunks* drawn = frame.drawn;
    // Mask bits stand for 64-byte pieces here, so a surface with wider pieces is treated as
    // telling nothing. FitTo has to run first, since the sizes compared are the ones it sets.
    told_ = drawn != nullptr && drawn->ChunkBytes() == ChunkBytes && drawn->Width() == width_ &&
            drawn->Height() == height_ && drawn->BytesPerPixel() == bytesPerPixel_;
    // One picture a frame: compared here once, not for every row that holds it.
    const HeldPicture held = told_ ? drawn->Held() : HeldPicture{};
    sameHeld_ = told_ && held == heldBefore_;
    heldBefore_ = held;
}

void FrameChanges::FitTo(const FrameView& frame) {
    const int bytesPerPixel = frame.format.bitCount / 8;
    if (frame.width == width_ && frame.height == height_ && bytesPerPixel == bytesPerPixel_) return;
    width_ = frame.width;
    height_ = frame.height;
    bytesPerPixel_ = bytesPerPixel;
    memory_.assign(static_cast<size_t>(width_) * height_ * bytesPerPixel_, 0);
    wholeFor_.assign(static_cast<size_t>(height_), 1);
    shownDrawn_.assign(static_cast<size_t>(height_), DrawnChunks::AllChunks);
    shownBackground_.assign(static_cast<size_t>(height_), 0);
    shownPicture_.assign(static_cast<size_t>(height_), 0);
}

DrawnChunks::RowMask FrameChanges::Candidates(const FrameView& frame, int row) {
    const DrawnChunks* drawn = frame.drawn;
    const auto at = static_cast<size_t>(row);
    const DrawnChunks::RowMask now = told_ ? drawn->Row(row) : DrawnChunks::AllChunks;
    const uint32_t background = told_ ? drawn->Background() : 0;
    // Pieces drawn in the earlier frame count too, because they may have gone back to background:
    // 0b00100 now and 0b00010 before give 0b00110. With another background, even undrawn pieces
    // differ.
    DrawnChunks::RowMask candidates = told_ && shownBackground_[at] == background
                                          ? now | shownDrawn_[at]
                                          : DrawnChunks::AllChunks;
    // Pieces holding the same picture in this frame and the one before are the same.
    const DrawnChunks::RowMask picture = told_ ? drawn->Picture(row) : 0;
    if (sameHeld_) candidates &= ~(picture & shownPicture_[at]);
    // Stored only after the earlier frame's values have been used above.
    shownDrawn_[at] = now;
    shownBackground_[at] = background;
    shownPicture_[at] = picture;
    return candidates;
}

template <typename Run>
void FrameChanges::ForEachCandidateRun(DrawnChunks::RowMask candidates, Run run) const {
    const int chunkPixels = ChunkBytes / bytesPerPixel_;
    if (candidates == DrawnChunks::AllChunks) {
        run(0, width_);  // also rows of more pieces than a mask has bits
        return;
    }
    ForEachRun(candidates, [&](int first, int end) {
        const int left = first * chunkPixels;
        // A mask can have bits beyond the row's last piece, as MarkAll sets all 64, so runs are
        // cut at the width.
        if (left < width_) run(left, std::min(end * chunkPixels, width_));
    });
}

const std::vector<ColumnSpan>& FrameChanges::TakeRow(const FrameView& frame, int row) {
    // The returned vector is reused, so its spans last only until the next call.
    spans_.clear();
    const DrawnChunks::RowMask candidates = Candidates(frame, row);
    if (candidates == 0) return spans_;
    const int rowBytes = width_ * bytesPerPixel_;
    const auto* now =
        static_cast<const uint8_t*>(frame.pixels) + static_cast<ptrdiff_t>(row) * frame.pitch;
    uint8_t* remembered = memory_.data() + static_cast<ptrdiff_t>(row) * rowBytes;
    uint8_t& whole = wholeFor_[static_cast<size_t>(row)];
    if (whole > 0) {
        // The last time drawn whole, the row is remembered, to be compared again.
        if (--whole == 0) std::memcpy(remembered, now, static_cast<size_t>(rowBytes));
        ForEachCandidateRun(candidates, [&](int first, int end) {
            spans_.push_back({first, end});
        });
        return spans_;
    }
    int changedBytes = 0;
    int comparedBytes = 0;
    const int chunkPixels = ChunkBytes / bytesPerPixel_;
    ForEachCandidateRun(candidates, [&](int runFirst, int runEnd) {
        for (int first = runFirst; first < runEnd; first += chunkPixels) {
            const int end = std::min(first + chunkPixels, runEnd);
            const ptrdiff_t offset = static_cast<ptrdiff_t>(first) * bytesPerPixel_;
            const int bytes = (end - first) * bytesPerPixel_;
            comparedBytes += bytes;
            if (Same(now + offset, remembered + offset, bytes)) continue;
            changedBytes += bytes;
            // Neighbouring changed pieces join: with 32-pixel pieces, changes in 0, 1 and 3 give
            // {0, 64} and {96, 128}.
            if (!spans_.empty() && spans_.back().end == first) spans_.back().end = end;
            else spans_.push_back({first, end});
        }
    });
    // Pieces that compared equal already match memory_, so copying the changed spans is enough.
    for (const ColumnSpan& span : spans_) {
        const ptrdiff_t offset = static_cast<ptrdiff_t>(span.first) * bytesPerPixel_;
        std::memcpy(remembered + offset, now + offset,
                    static_cast<size_t>(span.end - span.first) * bytesPerPixel_);
    }
    // Busy means at least three quarters of the bytes compared, not of the row: 1200 of 1600 just
    // qualifies.
    if (changedBytes * 4 >= comparedBytes * 3) whole = BusyRowFrames;
    return spans_;
}

}  // namespace platform
