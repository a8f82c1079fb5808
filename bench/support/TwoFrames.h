// Two 800 x 600 frames of 5-6-5 pixels for presenting benchmarks to show in
// turn: a frame like the one before costs presenting only its comparison.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace bench {

// What differs between the two: every pixel (the worst case, a shaking
// screen), or a title's 700 single-pixel stars, moved one pixel left, alone
// or around the title's 640 x 263 picture, the same in both; or a fight: the
// stars, 40 craft of 40 x 40 moved three pixels left, and the panel at the
// top, the same in both; or a single star moved (the least a change costs).
enum class FrameChange { EveryPixel, StarsMoved, Title, Fight, OneStar };

constexpr int FrameWidth = 800;
constexpr int FrameHeight = 600;

// The first frame (`second` false) or the second of the pair.
std::vector<uint16_t> PairFrame(FrameChange change, bool second);

// Calls `run(row, first, end)` for each run of pixels of `frame` that are not
// black: what a painter drawing the frame onto black would have noted.
template <typename Run>
void ForEachDrawnRun(const std::vector<uint16_t>& frame, Run run) {
    for (int y = 0; y < FrameHeight; ++y) {
        const uint16_t* row = frame.data() + static_cast<size_t>(y) * FrameWidth;
        for (int x = 0; x < FrameWidth;) {
            if (row[x] == 0) {
                ++x;
                continue;
            }
            const int first = x;
            while (x < FrameWidth && row[x] != 0) ++x;
            run(y, first, x);
        }
    }
}

}  // namespace bench
