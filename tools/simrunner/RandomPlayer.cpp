/*
 * Draws the keys for one frame at a time from a seeded generator. On the title it may press Space;
 * in a game it holds a random set of arrows for a while and draws fire, Space and E afresh each
 * frame. The draws share one generator, so adding or reordering a Chance call changes the game a
 * seed gives.
 */
#include "RandomPlayer.h"

#include "platform/Input.h"

namespace {
// About one game in a few thousand frames ends by E; the others by losing.
constexpr double EndGameChance = 1.0 / 2500;
constexpr double StartGameChance = 1.0 / 40;
constexpr double SpaceChance = 1.0 / 30;
constexpr double FireChance = 0.8;
}  // namespace

RandomPlayer::RandomPlayer(uint32_t seed) : generator(seed) {}

bool RandomPlayer::Chance(double probability) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator) < probability;
}

std::vector<uint8_t> RandomPlayer::NextKeys(bool onTitle) {
    if (onTitle) {
        if (Chance(StartGameChance)) return {platform::DIK_SPACE};
        return {};
    }
    // The counter starts at 0, so the first game frame picks a direction. A draw of 10 holds the
    // arrows for ten frames, this one included.
    if (--steeringFramesLeft <= 0) {
        constexpr uint8_t arrows[] = {platform::DIK_UP, platform::DIK_DOWN, platform::DIK_LEFT,
                                      platform::DIK_RIGHT};
        steering.clear();
        for (uint8_t arrow : arrows)
            if (Chance(0.3)) steering.push_back(arrow);
        steeringFramesLeft = std::uniform_int_distribution<int>(10, 40)(generator);
    }
    std::vector<uint8_t> keys = steering;
    if (Chance(FireChance)) keys.push_back(platform::DIK_LCONTROL);
    if (Chance(SpaceChance)) keys.push_back(platform::DIK_SPACE);
    if (Chance(EndGameChance)) keys.push_back(platform::DIK_E);
    return keys;
}
