/*
 * Builds both frames of a pair from the same fixed arithmetic, so the second differs from the
 * first only through `shift`. EveryPixel fills the frame and returns at once. For the others the
 * stars are drawn first, then FillBlock paints the picture, or the panel and craft, over them.
 */
#include "support/TwoFrames.h"

#include <cstddef>

namespace bench {

constexpr int StarCount = 700;
// The title picture's place and size.
constexpr int PictureLeft = 80;
constexpr int PictureTop = 168;
constexpr int PictureWidth = 640;
constexpr int PictureHeight = 263;
// A fight's panel and craft.
constexpr int PanelHeight = 85;
constexpr int CraftCount = 40;
constexpr int CraftSize = 40;
constexpr int CraftStep = 3;

// Colours lie between 0x0841 and 0xF840, so no block pixel is black. They count from the block's
// own corner, so a moved block keeps its pattern.
void FillBlock(std::vector<uint16_t>& frame, int left, int top, int width, int height) {
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            frame[static_cast<size_t>(y) * FrameWidth + x] =
                static_cast<uint16_t>(0x0841 + ((x - left) * 31 + (y - top) * 7) % 0xF000);
}

std::vector<uint16_t> PairFrame(FrameChange change, bool second) {
    const int shift = second ? 1 : 0;
    std::vector<uint16_t> frame(static_cast<size_t>(FrameWidth) * FrameHeight);
    if (change == FrameChange::EveryPixel) {
        // Neighbouring products differ by 0x9E37 or 0x9E38 in the 16 bits kept, so an index one
        // higher changes every pixel.
        for (size_t i = 0; i < frame.size(); ++i)
            frame[i] = static_cast<uint16_t>(((i + shift) * 2654435761u) >> 16);
        return frame;
    }
    uint32_t seed = 12345;
    const int stars = change == FrameChange::OneStar ? 1 : StarCount;
    for (int star = 0; star < stars; ++star) {
        seed = seed * 1103515245u + 12345u;
        // x is 1 to 799, so `x - shift` stays in the row.
        const int x = static_cast<int>(seed >> 8) % (FrameWidth - 1) + 1;
        const int y = static_cast<int>(seed >> 20) % FrameHeight;
        frame[static_cast<size_t>(y) * FrameWidth + x - shift] = 0xFFFF;
    }
    if (change == FrameChange::Title)
        FillBlock(frame, PictureLeft, PictureTop, PictureWidth, PictureHeight);
    if (change != FrameChange::Fight) return frame;
    FillBlock(frame, 0, 0, FrameWidth, PanelHeight);
    for (int craft = 0; craft < CraftCount; ++craft) {
        const int x = 100 + (craft * 137) % (FrameWidth - 200) - shift * CraftStep;
        const int y = PanelHeight + (craft * 89) % (FrameHeight - PanelHeight - CraftSize);
        FillBlock(frame, x, y, CraftSize, CraftSize);
    }
    return frame;
}

}  // namespace bench
