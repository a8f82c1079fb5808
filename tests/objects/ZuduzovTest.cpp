/*
 * Drives a Zuduzov ship through Reset, Steer, Hit and Animate and checks the fields they leave
 * behind. Steer turns four key flags into speed, position and camera, while Animate picks a frame
 * and a base that are added to give the picture drawn. Apart from the test of Reset, the cases
 * start from a ship reset with a fixed seed and then set the few fields that matter by hand.
 * Positive vx is to the right and positive vy down the screen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Random.h"
#include "objects/Zuduzov.h"

namespace {

Zuduzov FreshShip() {
    Zuduzov ship;
    Reseed(1);
    ship.Reset();
    return ship;
}

TEST(Zuduzov, ResetDrawsTheAutopilotTargetsXFirstAndKeepsTheScore) {
    Zuduzov ship;
    // The fields get values other than those Reset gives, so the checks below tell a reset field
    // from one left alone, as score and lastHorz are.
    ship.score = 1230;
    ship.lastHorz = -1;
    ship.lives = 0;
    ship.speedBoost = true;
    ship.weaponMode = 2;  // the side shots of the last game
    ship.shotsPerFire = 3;
    ship.weaponDamage = 100;
    ship.megaCharge = 4;
    ship.heat = 3;
    ship.energy = 7;
    // After this seed the first two numbers are 41 and 18467. Taken y first, the target would be
    // (467, 41) instead of (41, 467).
    Reseed(1);
    ship.Reset();
    EXPECT_EQ(ship.weaponMode, 1);
    EXPECT_EQ(ship.shotsPerFire, 1);
    EXPECT_EQ(ship.weaponDamage, 25);
    EXPECT_EQ(ship.megaCharge, 0);
    EXPECT_EQ(ship.autoTargetX, 41);  // 41 % 600
    EXPECT_EQ(ship.autoTargetY, 18467 % 500);
    EXPECT_EQ(ship.score, 1230);
    EXPECT_EQ(ship.lastHorz, -1);
    EXPECT_EQ(ship.lives, 9);
    EXPECT_EQ(ship.heat, 100);
    EXPECT_EQ(ship.energy, 100);
    EXPECT_FALSE(ship.speedBoost);
    EXPECT_EQ(ship.boostTimer, -1);
    EXPECT_EQ(ship.camera, 0);
}

struct EdgeCase {
    const char* name;
    int x, y, vx, vy;
    bool up, down, left, right;
    int expectedX, expectedY, expectedVx, expectedVy;
};

class ShipEdges : public testing::TestWithParam<EdgeCase> {};

// A step that would leave 2 < x < 700 or 0 < y < 560 is not taken and the
// speed is kept.
TEST_P(ShipEdges, StopAtTheFieldWithoutLosingSpeed) {
    const EdgeCase& c = GetParam();
    Zuduzov ship = FreshShip();
    ship.x = c.x;
    ship.y = c.y;
    ship.vx = c.vx;
    ship.vy = c.vy;
    ship.Steer(c.up, c.down, c.left, c.right);
    EXPECT_EQ(ship.x, c.expectedX);
    EXPECT_EQ(ship.y, c.expectedY);
    EXPECT_EQ(ship.vx, c.expectedVx);
    EXPECT_EQ(ship.vy, c.expectedVy);
}

// Speed 6 is the top without boost, so the held key adds nothing. On the right 693 + 6 = 699 is
// taken and 694 + 6 = 700 refused; at the top 7 - 6 = 1 is taken and 6 - 6 = 0 refused.
INSTANTIATE_TEST_SUITE_P(
    Steer, ShipEdges,
    testing::Values(
        EdgeCase{"LeftEdgeHolds", 5, 300, -6, 0, false, false, true, false, 5, 300, -6, 0},
        EdgeCase{"LeftEdgeLastStep", 9, 300, -6, 0, false, false, true, false, 3, 300, -6, 0},
        EdgeCase{"RightEdgeHolds", 694, 300, 6, 0, false, false, false, true, 694, 300, 6, 0},
        EdgeCase{"RightEdgeLastStep", 693, 300, 6, 0, false, false, false, true, 699, 300, 6, 0},
        EdgeCase{"TopHolds", 100, 6, 0, -6, true, false, false, false, 100, 6, 0, -6},
        EdgeCase{"TopLastStep", 100, 7, 0, -6, true, false, false, false, 100, 1, 0, -6},
        EdgeCase{"BottomHolds", 100, 554, 0, 6, false, true, false, false, 100, 554, 0, 6},
        EdgeCase{"BottomLastStep", 100, 553, 0, 6, false, true, false, false, 100, 559, 0, 6}),
    [](const testing::TestParamInfo<EdgeCase>& instance) { return instance.param.name; });

TEST(Zuduzov, BoostSpeedIsClampedBackOnTheFirstSteerAfterTheBoost) {
    Zuduzov ship = FreshShip();
    ship.x = 100;
    ship.speedBoost = true;
    for (int i = 0; i < 20; ++i) ship.Steer(false, false, false, true);
    EXPECT_EQ(ship.vx, 14);
    ship.speedBoost = false;
    ship.x = 100;
    ship.Steer(false, false, false, true);
    EXPECT_EQ(ship.x, 114);  // the step is taken at the old speed, then clamped
    EXPECT_EQ(ship.vx, 6);

    ship.speedBoost = true;  // the same downwards
    ship.y = 100;
    for (int i = 0; i < 20; ++i) ship.Steer(false, true, false, false);
    EXPECT_EQ(ship.vy, 14);
    ship.speedBoost = false;
    ship.y = 100;
    ship.Steer(false, true, false, false);
    EXPECT_EQ(ship.y, 114);
    EXPECT_EQ(ship.vy, 6);
}

TEST(Zuduzov, DragOnlyRemovesSpeedInTheDirectionOfTheLastKey) {
    Zuduzov ship = FreshShip();
    ship.x = 100;
    ship.vx = 6;
    ship.lastHorz = +1;
    ship.Steer(false, false, false, true);  // at the top speed already
    ship.Steer(false, false, true, false);  // 6 -> 5, last key now left
    EXPECT_EQ(ship.vx, 5);
    // The ship still moves right but the last key was left, so with no key held the drag leaves
    // the speed alone.
    for (int i = 0; i < 5; ++i) ship.Steer(false, false, false, false);
    EXPECT_EQ(ship.vx, 5);

    // With the last key on the side of the motion, the drag takes 1 per call and stops at 0
    // without reversing.
    ship.lastHorz = +1;
    std::vector<int> speeds;
    for (int i = 0; i < 6; ++i) {
        ship.Steer(false, false, false, false);
        speeds.push_back(ship.vx);
    }
    EXPECT_EQ(speeds, (std::vector<int>{4, 3, 2, 1, 0, 0}));

    // Vertically the last key down (-1) drags a downward speed.
    ship.y = 300;
    ship.vy = 2;
    // lastVert counts up as +1 although vy grows downwards, so the drag works when the two signs
    // differ.
    ship.lastVert = -1;
    ship.Steer(false, false, false, false);
    EXPECT_EQ(ship.vy, 1);
    ship.vy = 2;
    ship.lastVert = +1;
    ship.Steer(false, false, false, false);
    EXPECT_EQ(ship.vy, 2);
    // ... and the last key up (+1) an upward one.
    ship.vy = -2;
    ship.Steer(false, false, false, false);
    EXPECT_EQ(ship.vy, -1);
    ship.vy = -2;
    ship.lastVert = -1;
    ship.Steer(false, false, false, false);
    EXPECT_EQ(ship.vy, -2);
}

TEST(Zuduzov, CameraFollowsTheShipWithinItsLimits) {
    // The camera is 300 - y held within -150 to 200: y = 101 gives 199, while y = 559 would give
    // -259 and stays at -150. It is set even when the ship does not move.
    const struct {
        int y;
        int camera;
    } cases[] = {{0, 200}, {100, 200}, {101, 199}, {300, 0}, {449, -149}, {450, -150}, {559, -150}};
    for (const auto& c : cases) {
        Zuduzov ship = FreshShip();
        ship.y = c.y;
        ship.Steer(false, false, false, false);
        EXPECT_EQ(ship.camera, c.camera) << "y = " << c.y;
    }
}

TEST(Zuduzov, HitWhenInvulnerableOnlyFlashes) {
    Zuduzov ship = FreshShip();
    ship.Hit(50, true);
    EXPECT_EQ(ship.energy, 100);
    EXPECT_TRUE(ship.hitFlash);
    ship.hitFlash = false;
    ship.energy = 5;
    ship.Hit(50, false);
    EXPECT_EQ(ship.energy, -45);  // no lower limit here
    EXPECT_TRUE(ship.hitFlash);
}

TEST(Zuduzov, AnimationChangesEverySeventhCall) {
    Zuduzov ship = FreshShip();
    // A delay of 0 lets the first call choose a frame; the next choices fall on calls 8, 15 and
    // 22.
    ship.animDelay = 0;
    std::vector<int> frames;
    for (int i = 0; i < 22; ++i) {
        ship.Animate(false, false);
        frames.push_back(ship.animFrame);
    }
    std::vector<int> expected;
    for (int call = 1; call <= 22; ++call) expected.push_back(((call - 1) / 7) % 2 == 0 ? 0 : 1);
    EXPECT_EQ(frames, expected);
}

TEST(Zuduzov, ClimbingAndSinkingAlternateTheirTwoFrames) {
    Zuduzov ship = FreshShip();
    const struct {
        bool down, up;
        int first, second;
    } cases[] = {{false, true, 4, 5}, {true, false, 2, 3}};
    for (const auto& c : cases) {
        ship.animFrame = 1;
        ship.animDelay = 0;
        ship.Animate(c.down, c.up);
        EXPECT_EQ(ship.animFrame, c.first);
        // One call has chosen the first frame; six more keep it and the seventh brings the second.
        for (int i = 0; i < 7; ++i) ship.Animate(c.down, c.up);
        EXPECT_EQ(ship.animFrame, c.second);
    }
    // Both keys: the frame and the delay stay.
    ship.animDelay = 0;
    ship.Animate(true, true);
    EXPECT_EQ(ship.animFrame, 3);
    EXPECT_EQ(ship.animDelay, 0);
}

TEST(Zuduzov, FrameBaseFollowsGunsAndDamage) {
    // The base is 6 for each gun beyond the first, plus 18 when energy is below 50: two guns at
    // energy 10 give 6 + 18 = 24.
    const struct {
        int shotsPerFire, energy, frameBase;
    } cases[] = {{1, 100, 0}, {2, 100, 6}, {3, 100, 12}, {1, 50, 0},
                 {1, 49, 18}, {2, 10, 24}, {3, 40, 30}};
    for (const auto& c : cases) {
        Zuduzov ship = FreshShip();
        ship.shotsPerFire = c.shotsPerFire;
        ship.energy = c.energy;
        ship.animDelay = 0;
        ship.Animate(false, false);
        EXPECT_EQ(ship.frameBase, c.frameBase) << c.shotsPerFire << " guns, energy " << c.energy;
    }
}

TEST(Zuduzov, ThreeGunsAndEnergy40DrawFrames30To35) {
    Zuduzov ship = FreshShip();
    ship.shotsPerFire = 3;
    ship.energy = 40;
    const bool keys[][2] = {{false, false}, {true, false}, {false, true}};
    for (const auto& key : keys) {
        // At one change every seven calls, fourteen calls are enough to reach both frames of a key
        // state. The three states together use frames 0 to 5 on top of base 30.
        for (int i = 0; i < 14; ++i) {
            ship.Animate(key[0], key[1]);
            const int drawn = ship.animFrame + ship.frameBase;
            EXPECT_GE(drawn, 30);
            EXPECT_LE(drawn, 35);
        }
    }
}

}  // namespace
