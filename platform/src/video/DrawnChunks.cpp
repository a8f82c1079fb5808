#include "video/DrawnChunks.h"

#include <algorithm>

namespace platform {
namespace {

const DrawnChunks* presented = nullptr;

// Chunks first..end-1 of a row.
DrawnChunks::RowMask ChunkRange(int first, int end) {
    const DrawnChunks::RowMask upToEnd = end >= DrawnChunks::MaxChunks
                                             ? DrawnChunks::AllChunks
                                             : (DrawnChunks::RowMask{1} << end) - 1;
    return upToEnd & (DrawnChunks::AllChunks << first);
}

}  // namespace

const DrawnChunks* DrawnChunks::Presented() { return presented; }
void DrawnChunks::SetPresented(const DrawnChunks* chunks) { presented = chunks; }

void DrawnChunks::FitTo(int width, int height, int bytesPerPixel) {
    width_ = width;
    height_ = height;
    bytesPerPixel_ = bytesPerPixel;
    // 64-byte pieces, or wider ones where a row has more than MaxChunks of them.
    const int rowBytes = width * bytesPerPixel;
    const int piecesOf64 = (rowBytes + 63) / 64;
    chunkBytes_ = 64 * std::max(1, (piecesOf64 + MaxChunks - 1) / MaxChunks);
    rows_.assign(static_cast<size_t>(std::max(0, height)), 0);
    background_ = 0;
}

void DrawnChunks::Mark(const Rect& area) {
    const int left = std::max(area.left, 0);
    const int right = std::min(area.right, width_);
    const int top = std::max(area.top, 0);
    const int bottom = std::min(area.bottom, height_);
    if (left >= right || top >= bottom) return;
    const int chunkPixels = ChunkPixels();
    const RowMask mask = ChunkRange(left / chunkPixels, (right - 1) / chunkPixels + 1);
    for (int y = top; y < bottom; ++y) rows_[static_cast<size_t>(y)] |= mask;
}

void DrawnChunks::MarkAll() { std::fill(rows_.begin(), rows_.end(), AllChunks); }

void DrawnChunks::Cleared(uint32_t background) {
    std::fill(rows_.begin(), rows_.end(), 0);
    background_ = background;
}

}  // namespace platform
