#include "TourPlayer.h"

#include "platform/Input.h"

namespace {
constexpr uint32_t WeaveFrames = 40;      // up for this long, then down as long
constexpr uint32_t DriftFrames = 160;     // right for this long, then left as long
constexpr uint32_t DriftEveryFrames = 4;  // a touch of the horizontal key every few frames
}  // namespace

std::vector<uint8_t> TourPlayer::NextKeys(bool onTitle) {
    if (onTitle) {
        if (started) {
            backOnTitle = true;
            return {};
        }
        started = true;
        return {platform::DIK_SPACE};
    }
    gameFrames += 1;
    if (habit == TourHabit::Idle) return {};
    std::vector<uint8_t> keys{platform::DIK_LCONTROL};
    keys.push_back(gameFrames / WeaveFrames % 2 == 0 ? platform::DIK_UP : platform::DIK_DOWN);
    if (gameFrames % DriftEveryFrames == 0)
        keys.push_back(gameFrames / DriftFrames % 2 == 0 ? platform::DIK_RIGHT
                                                         : platform::DIK_LEFT);
    return keys;
}
