// Which parts of a surface's rows were drawn since it was last cleared whole:
// per row, one bit for each piece of ChunkBytes bytes. Outside the marked
// pieces every pixel holds the background, the value of that clear. So a
// clear need only fill what was drawn, and presenting need look only where
// this frame or the one shown before drew.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Types.h"

namespace platform {

class DrawnChunks {
public:
    static constexpr int MaxChunks = 64;
    using RowMask = uint64_t;
    static constexpr RowMask AllChunks = ~RowMask{0};

    // Nothing drawn, the background 0 (a new surface's memory).
    void FitTo(int width, int height, int bytesPerPixel);

    // The area (clipped to the surface) may have been written.
    void Mark(const Rect& area);
    // Anything may have been written (a lock whose writes are not told).
    void MarkAll();
    // Every pixel now holds `background`.
    void Cleared(uint32_t background);

    RowMask Row(int y) const { return rows_[static_cast<size_t>(y)]; }
    uint32_t Background() const { return background_; }
    int ChunkBytes() const { return chunkBytes_; }
    int ChunkPixels() const { return chunkBytes_ / bytesPerPixel_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int BytesPerPixel() const { return bytesPerPixel_; }

    // The chunks a frame presented now drew, for the host that shows it: set
    // just before the host's present call, whose form every host shares.
    static const DrawnChunks* Presented();
    static void SetPresented(const DrawnChunks* chunks);

private:
    std::vector<RowMask> rows_;
    uint32_t background_ = 0;
    int width_ = 0;
    int height_ = 0;
    int bytesPerPixel_ = 2;
    int chunkBytes_ = 64;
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

}  // namespace platform
