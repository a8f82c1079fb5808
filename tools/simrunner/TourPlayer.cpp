#include "TourPlayer.h"

#include "platform/Input.h"

namespace {
// Every move is a key held for whole tenths of a second, so a player at a real
// keyboard does the same: a key held for one frame only is seen in no frame or
// in two, as the keyboard's events and the frames fall.
constexpr uint32_t WeaveFrames = 40;       // up for this long, then down as long
constexpr uint32_t DriftFrames = 160;      // right for this long, then left as long
constexpr uint32_t NudgeEveryFrames = 16;  // the horizontal key pressed this often ...
constexpr uint32_t NudgeFrames = 4;        // ... and held this long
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
    if (gameFrames % NudgeEveryFrames < NudgeFrames)
        keys.push_back(gameFrames / DriftFrames % 2 == 0 ? platform::DIK_RIGHT
                                                         : platform::DIK_LEFT);
    return keys;
}
