#include "support/TwoFrames.h"

#include <cstddef>

namespace bench {

constexpr int StarCount = 700;

std::vector<uint16_t> PairFrame(FrameChange change, bool second) {
    const int shift = second ? 1 : 0;
    std::vector<uint16_t> frame(static_cast<size_t>(FrameWidth) * FrameHeight);
    if (change == FrameChange::EveryPixel) {
        for (size_t i = 0; i < frame.size(); ++i)
            frame[i] = static_cast<uint16_t>(((i + shift) * 2654435761u) >> 16);
        return frame;
    }
    uint32_t seed = 12345;
    for (int star = 0; star < StarCount; ++star) {
        seed = seed * 1103515245u + 12345u;
        const int x = static_cast<int>(seed >> 8) % (FrameWidth - 1) + 1;
        const int y = static_cast<int>(seed >> 20) % FrameHeight;
        frame[static_cast<size_t>(y) * FrameWidth + x - shift] = 0xFFFF;
    }
    return frame;
}

}  // namespace bench
