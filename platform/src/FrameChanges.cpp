/*
 * Finds which columns of each row differ from the pixels remembered for it, so that unchanged
 * parts need not be drawn again. TakeRow compares a row chunk by chunk, returns the changed spans
 * and remembers their new pixels. Rows that change a lot are reported whole for some frames
 * without any comparing. The returned list is reused, so it must be read before the next call.
 */
#include "FrameChanges.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace platform {
namespace {

uint64_t Word(const uint8_t* bytes) {
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Inline and in 64-bit words, so the compiler makes a few vector compares of it.
bool SameChunk(const uint8_t* a, const uint8_t* b) {
    uint64_t difference = 0;
    for (int offset = 0; offset < FrameChanges::ChunkBytes; offset += 8)
        difference |= Word(a + offset) ^ Word(b + offset);
    return difference == 0;
}

bool Same(const uint8_t* a, const uint8_t* b, int bytes) {
    if (bytes == FrameChanges::ChunkBytes) return SameChunk(a, b);
    return std::memcmp(a, b, static_cast<size_t>(bytes)) == 0;
}

}  // namespace

// A count of 1 makes each row's next TakeRow report it whole and remember it afresh.
void FrameChanges::Forget() { std::fill(wholeFor_.begin(), wholeFor_.end(), 1); }

void FrameChanges::FitTo(const FrameView& frame) {
    const int bytesPerPixel = frame.format.bitCount / 8;
    if (frame.width == width_ && frame.height == height_ && bytesPerPixel == bytesPerPixel_) return;
    width_ = frame.width;
    height_ = frame.height;
    bytesPerPixel_ = bytesPerPixel;
    memory_.assign(static_cast<size_t>(width_) * height_ * bytesPerPixel_, 0);
    wholeFor_.assign(static_cast<size_t>(height_), 1);
}

const std::vector<ColumnSpan>& FrameChanges::TakeRow(const FrameView& frame, int row) {
    FitTo(frame);
    spans_.clear();
    const int rowBytes = width_ * bytesPerPixel_;
    const auto* now =
        static_cast<const uint8_t*>(frame.pixels) + static_cast<ptrdiff_t>(row) * frame.pitch;
    uint8_t* remembered = memory_.data() + static_cast<ptrdiff_t>(row) * rowBytes;
    uint8_t& whole = wholeFor_[static_cast<size_t>(row)];
    // While the count is above 1 the remembered pixels go stale, which is harmless because nothing
    // is compared until the last whole draw copies the row.
    if (whole > 0) {
        // The last time drawn whole, the row is remembered, to be compared again.
        if (--whole == 0) std::memcpy(remembered, now, static_cast<size_t>(rowBytes));
        spans_.push_back({0, width_});
        return spans_;
    }
    if (Same(now, remembered, rowBytes)) return spans_;
    int changedBytes = 0;
    for (int start = 0; start < rowBytes; start += ChunkBytes) {
        const int bytes = std::min(ChunkBytes, rowBytes - start);
        if (Same(now + start, remembered + start, bytes)) continue;
        changedBytes += bytes;
        const int first = start / bytesPerPixel_;
        const int end = (start + bytes) / bytesPerPixel_;
        // Touching chunks merge into one span.
        if (!spans_.empty() && spans_.back().end == first) spans_.back().end = end;
        else spans_.push_back({first, end});
    }
    for (const ColumnSpan& span : spans_) {
        const ptrdiff_t offset = static_cast<ptrdiff_t>(span.first) * bytesPerPixel_;
        std::memcpy(remembered + offset, now + offset,
                    static_cast<size_t>(span.end - span.first) * bytesPerPixel_);
    }
    // From three quarters changed, say 1200 of 1600 bytes, the next calls skip comparing; this
    // call still returns the spans it found.
    if (changedBytes * 4 >= rowBytes * 3) whole = BusyRowFrames;
    return spans_;
}

}  // namespace platform
