// Two 800 x 600 frames of 5-6-5 pixels for presenting benchmarks to show in
// turn: a frame like the one before costs presenting only its comparison.
#pragma once
#include <cstdint>
#include <vector>

namespace bench {

// What differs between the two: every pixel (the worst case, a shaking
// screen), or a title's 700 single-pixel stars, moved one pixel left.
enum class FrameChange { EveryPixel, StarsMoved };

constexpr int FrameWidth = 800;
constexpr int FrameHeight = 600;

// The first frame (`second` false) or the second of the pair.
std::vector<uint16_t> PairFrame(FrameChange change, bool second);

}  // namespace bench
