/*
 * Checks collision geometry in two parts: Overlap on a table of rectangle pairs, then the boxes
 * derived from an enemy, the ship, a shot and a power-up. Rectangles are given as left, top,
 * right, bottom, and boxes that merely touch do not overlap. The box test works on global objects
 * without a fixture, so it sets the positions it needs itself.
 */
#include <gtest/gtest.h>

#include "game/Overlap.h"
#include "shell/AllObjects.h"

using platform::Rect;

struct OverlapCase {
    const char* what;
    Rect a;
    Rect b;
    bool overlaps;
};

class OverlapCases : public testing::TestWithParam<OverlapCase> {};

// Both argument orders must agree, so a negative edge is refused whichever box has it.
TEST_P(OverlapCases, ComparesEdgesStrictlyAndRefusesNegativeEdges) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(Overlap(c.a, c.b), c.overlaps) << c.what;
    EXPECT_EQ(Overlap(c.b, c.a), c.overlaps) << c.what << " (swapped)";
}

// In the first pair one box ends at 20 and the other starts at 19, so they share pixel 19;
// starting at 20 they only touch.
INSTANTIATE_TEST_SUITE_P(
    Boxes, OverlapCases,
    testing::Values(OverlapCase{"one pixel in common", {10, 10, 20, 20}, {19, 19, 30, 30}, true},
                    OverlapCase{"edges touching", {10, 10, 20, 20}, {20, 10, 30, 20}, false},
                    OverlapCase{"bottom touching top", {10, 10, 20, 20}, {10, 20, 20, 30}, false},
                    OverlapCase{"one inside the other", {0, 0, 100, 100}, {40, 40, 50, 50}, true},
                    OverlapCase{"apart", {0, 0, 10, 10}, {50, 50, 60, 60}, false},
                    // The lost ship's box at x = -200 lies over a shot parked there too.
                    OverlapCase{
                        "negative left", {-195, 285, -105, 330}, {-190, 290, -168, 295}, false},
                    OverlapCase{"negative top", {100, -4, 119, 15}, {105, 5, 195, 50}, false},
                    OverlapCase{"free enemy slot", {0, 0, 0, 0}, {0, 0, 50, 50}, false},
                    OverlapCase{"edge at zero counts", {0, 0, 10, 10}, {5, 5, 15, 15}, true}));

TEST(Boxes, FollowTheirObjects) {
    Enemy& enemy = enemies[1];
    enemy.Kill();
    ASSERT_TRUE(
        enemy.Init(100.7, 50.2, 0.0, 0.0, EnemyJaeger, MoveModeStill, false, 0));  // 67 x 38
    const Rect box = EnemyBox(enemy);
    EXPECT_EQ(box.left, 116);  // truncated(100.7 + 16)
    EXPECT_EQ(box.top, 59);    // truncated(50.2 + 9)
    // Only left and top are inset: 116 + 67 - 16 = 167, which is still the picture's right edge at
    // 100 + 67.
    EXPECT_EQ(box.right, 116 + 67 - 16);
    EXPECT_EQ(box.bottom, 59 + 38 - 9);
    // A freed slot's box ends at 0, so no box with edges from zero up can overlap it.
    enemy.Kill();
    const Rect freed = EnemyBox(enemy);
    EXPECT_EQ(freed.right, 0);
    EXPECT_EQ(freed.bottom, 0);

    // The box starts 5 inside the position and measures 90 x 45; at x = -200 that gives the -195
    // to -105 of the lost ship above.
    zuduzov.x = 10;
    zuduzov.y = 280;
    const Rect ship = ShipBox(zuduzov);
    EXPECT_EQ(ship.left, 15);
    EXPECT_EQ(ship.top, 285);
    EXPECT_EQ(ship.right, 105);
    EXPECT_EQ(ship.bottom, 330);

    // A shot's box is 22 x 5 from its position, without an inset.
    Shot shot;
    shot.x = 40;
    shot.y = 70;
    const Rect shotBox = ShotBox(shot);
    EXPECT_EQ(shotBox.left, 40);
    EXPECT_EQ(shotBox.top, 70);
    EXPECT_EQ(shotBox.right, 62);
    EXPECT_EQ(shotBox.bottom, 75);

    PowerUp powerUp;
    powerUp.x = 300;
    powerUp.y = 20;
    const Rect powerUpBox = PowerUpBox(powerUp);
    EXPECT_EQ(powerUpBox.left, 300);
    EXPECT_EQ(powerUpBox.top, 20);
    EXPECT_EQ(powerUpBox.right, 325);
    EXPECT_EQ(powerUpBox.bottom, 45);
}
