/*
 * Keeps, for each row of a surface, three bit masks over equal pieces: drawn since the last clear,
 * pending a fill, and holding the held picture. FitTo sets the piece size that the other methods
 * shift by, so it comes first. Drawing moves bits between the masks, and a clear empties the drawn
 * mask.
 */
#include "video/DrawnChunks.h"

#include <algorithm>
#include <bit>

namespace platform {
namespace {

const DrawnChunks* presented = nullptr;

// Chunks first..end-1 of a row.
DrawnChunks::RowMask ChunkRange(int first, int end) {
    // Shifting a 64-bit value by 64 is undefined, so an end past the last bit takes the full mask.
    // Pieces 2 to 4 (first 2, end 5) give 31 with the low two bits removed, 0b11100.
    const DrawnChunks::RowMask upToEnd = end >= DrawnChunks::MaxChunks
                                             ? DrawnChunks::AllChunks
                                             : (DrawnChunks::RowMask{1} << end) - 1;
    return upToEnd & (DrawnChunks::AllChunks << first);
}

}  // namespace

const DrawnChunks* DrawnChunks::Presented() { return presented; }
// Only the pointer is kept, so the chunks must outlive their use by whoever calls Presented.
void DrawnChunks::SetPresented(const DrawnChunks* chunks) { presented = chunks; }

void DrawnChunks::FitTo(int width, int height, int bytesPerPixel) {
    width_ = width;
    height_ = height;
    bytesPerPixel_ = bytesPerPixel;
    // 64-byte pieces, or wider ones where a row has more than MaxChunks of them.
    const int rowBytes = width * bytesPerPixel;
    // 1280 pixels of 4 bytes make 80 pieces of 64 bytes, too many for the mask; the factor becomes
    // 2, so pieces are 128 bytes or 32 pixels, the shift is 5 and 40 bits are used.
    const int piecesOf64 = (rowBytes + 63) / 64;
    // Pieces of a power of two pixels, so a column's piece is a shift away.
    chunkBytes_ = 64 * static_cast<int>(std::bit_ceil(static_cast<unsigned>(
                           std::max(1, (piecesOf64 + MaxChunks - 1) / MaxChunks))));
    chunkShift_ = std::countr_zero(static_cast<unsigned>(chunkBytes_ / bytesPerPixel));
    rows_.assign(static_cast<size_t>(std::max(0, height)), 0);
    pending_.assign(rows_.size(), 0);
    picture_.assign(rows_.size(), 0);
    held_ = {};
    heldSinceClear_ = false;
    anyPending_ = false;
    background_ = 0;
}

DrawnChunks::RowMask DrawnChunks::Touched(int left, int right) const {
    left = std::max(left, 0);
    right = std::min(right, width_);
    if (left >= right) return 0;
    // The last pixel is right - 1: with 32-pixel pieces, [30, 32) touches piece 0 only, [30, 33)
    // pieces 0 and 1.
    return ChunkRange(left >> chunkShift_, ((right - 1) >> chunkShift_) + 1);
}

DrawnChunks::RowMask DrawnChunks::Spanning(RowMask mask) {
    // The bit-counting builtins are undefined for 0.
    if (mask == 0) return 0;
    return ChunkRange(__builtin_ctzll(mask), MaxChunks - __builtin_clzll(mask));
}

// The last piece of a row may be narrower than the others.
DrawnChunks::RowMask DrawnChunks::Covered(int left, int right) const {
    left = std::max(left, 0);
    right = std::min(right, width_);
    if (left >= right) return 0;
    const int pieceEnd = (1 << chunkShift_) - 1;
    // The left edge rounds up and the right edge down, so partly covered pieces drop out. At the
    // surface's edge the right rounds up instead: in a row 100 pixels wide, [10, 100) covers
    // pieces 1 to 3, though piece 3 has only 4 pixels.
    const int first = (left + pieceEnd) >> chunkShift_;
    const int end = right == width_ ? (width_ + pieceEnd) >> chunkShift_ : right >> chunkShift_;
    return first < end ? ChunkRange(first, end) : 0;
}

void DrawnChunks::Mark(const Rect& area) {
    const RowMask mask = Touched(area.left, area.right);
    if (mask == 0) return;
    const int top = std::max(area.top, 0);
    const int bottom = std::min(area.bottom, height_);
    for (int y = top; y < bottom; ++y) {
        rows_[static_cast<size_t>(y)] |= mask;
        // Other pixels may now lie over the picture, so the piece can no longer pass for an
        // untouched copy of it.
        picture_[static_cast<size_t>(y)] &= ~mask;
    }
}

void DrawnChunks::MarkAll() {
    std::fill(rows_.begin(), rows_.end(), AllChunks);
    std::fill(picture_.begin(), picture_.end(), 0);
}

void DrawnChunks::Cleared(uint32_t background) {
    std::fill(rows_.begin(), rows_.end(), 0);
    // Pending fills are dropped undone, as the whole surface already holds the new background.
    std::fill(pending_.begin(), pending_.end(), 0);
    std::fill(picture_.begin(), picture_.end(), 0);
    anyPending_ = false;
    heldSinceClear_ = false;
    background_ = background;
}

void DrawnChunks::Pend(int y, RowMask mask) {
    pending_[static_cast<size_t>(y)] |= mask;
    anyPending_ = anyPending_ || mask != 0;
}

void DrawnChunks::PendingTaken(int y, RowMask mask) {
    pending_[static_cast<size_t>(y)] &= ~mask;
    picture_[static_cast<size_t>(y)] &= ~mask;
}

bool DrawnChunks::MayHold(const HeldPicture& picture) {
    if (heldSinceClear_) return picture == held_;
    // The old picture's pieces lose their picture bit but keep their pending bit, so they are
    // still filled before anything else uses them.
    if (picture != held_) std::fill(picture_.begin(), picture_.end(), 0);
    held_ = picture;
    heldSinceClear_ = true;
    return true;
}

void DrawnChunks::MarkPicture(int y, RowMask mask) {
    const auto at = static_cast<size_t>(y);
    rows_[at] |= mask;
    // A pending piece drawn again with the held picture already has the right pixels, so its fill
    // is cancelled.
    pending_[at] &= ~mask;
    picture_[at] |= mask;
}

}  // namespace platform
