/*
 * Checks one power-up's path and animation: Spawn sets position, step, type and a closed capsule,
 * Move applies the step and deactivates it beyond the limits, and Animate advances its frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "objects/PowerUp.h"

namespace {

TEST(PowerUp, LeavesOnTheLeftOnlyBeyondMinus25) {
    PowerUp powerUp;
    powerUp.Spawn(800, 300, -3, 0, 2);
    // 800 - 275 * 3 = -25, which is still inside; the next step to -28 is beyond the limit.
    for (int i = 0; i < 275; ++i) powerUp.Move();
    EXPECT_EQ(powerUp.x, -25);
    EXPECT_TRUE(powerUp.active);
    powerUp.Move();
    EXPECT_EQ(powerUp.x, -28);
    EXPECT_FALSE(powerUp.active);
}

TEST(PowerUp, LeavesAtTheTopAndTheBottom) {
    // The limit applies to the position after the step: 0 and 625 stay, -1 and 626 leave.
    const struct {
        int y, dy;
        bool stays;
    } cases[] = {{1, -1, true}, {0, -1, false}, {624, 1, true}, {625, 1, false}};
    for (const auto& c : cases) {
        PowerUp powerUp;
        powerUp.Spawn(400, c.y, 0, c.dy, 1);
        powerUp.Move();
        EXPECT_EQ(powerUp.active, c.stays) << "from y " << c.y;
    }
}

TEST(PowerUp, FramesChangeEverySixthCallAndCountOnWhenOpened) {
    PowerUp powerUp;
    powerUp.Spawn(400, 300, -3, 0, 3);
    std::vector<int> frames;
    for (int i = 0; i < 9 * 6; ++i) {
        powerUp.Animate();
        // The first call of each group of six changes the frame. A closed capsule wraps after
        // frame 7, an opened one after 14, and opening doesn't restart the count.
        if (i % 6 == 0) frames.push_back(powerUp.frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 1}));

    powerUp.capsule = false;  // shot open at frame 1
    frames.clear();
    for (int i = 0; i < 15 * 6; ++i) {
        powerUp.Animate();
        if (i % 6 == 0) frames.push_back(powerUp.frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 1}));
}

// Unlike Enemy's Init, Spawn doesn't refuse an object in use.
TEST(PowerUp, SpawnRestartsOneInPlay) {
    PowerUp powerUp;
    powerUp.Spawn(400, 300, -3, 0, 3);
    powerUp.capsule = false;
    // Twenty calls stop between two frame changes, so both the frame and the delay have something
    // to reset.
    for (int i = 0; i < 20; ++i) powerUp.Animate();
    powerUp.Spawn(800, 100, -5, 0, 4);
    EXPECT_TRUE(powerUp.active);
    EXPECT_TRUE(powerUp.capsule);
    EXPECT_EQ(powerUp.frame, 0);
    EXPECT_EQ(powerUp.delay, 0);
    EXPECT_EQ(powerUp.type, 4);
    EXPECT_EQ(powerUp.x, 800);
}

}  // namespace
