/*
 * Drives single enemies through Init, Move, Animate, ConfirmShot and Kill and compares their
 * fields afterwards. Init sets directions from the targets and in some modes draws those targets
 * at random, so a test that needs fixed values writes them between Init and Move. The random
 * generator is shared state: a step that picks a target reseeds it first, so a test predicts the
 * pick by seeding with the same number and drawing again. Move takes the ship's x, the ship's y
 * and the halfCamera value that shifts the visible top.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Random.h"
#include "objects/Enemy.h"

namespace {

// The next draw after reseeding with `seed`, as the enemy steps take it.
int DrawAfterSeed(uint32_t seed) {
    // This leaves the shared generator reseeded, so call it after the Move under test or reseed
    // again before that Move.
    Reseed(seed);
    return Rand();
}

// An enemy of `type` in `mode` that does not move unless a test gives it speed.
Enemy Placed(int type, int mode, double x, double y) {
    Enemy enemy;
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_TRUE(enemy.Init(x, y, 0.0, 0.0, type, mode, false, 0));
    return enemy;
}

// An occupied slot refuses Init and returns false. The second call passes other positions, speeds,
// type and mode, and frame and fireTimer are set by hand first, so even a partial overwrite would
// show.
TEST(Enemy, InitOnAUsedSlotChangesNothing) {
    Enemy enemy;
    ASSERT_TRUE(enemy.Init(500.0, 200.0, 4.0, 2.0, 3, 5, true, 5));
    enemy.frame = 1;
    enemy.fireTimer = 3;
    const Enemy before = enemy;
    EXPECT_FALSE(enemy.Init(10.0, 20.0, 1.0, 1.0, 9, 11, true, 70));
    EXPECT_EQ(enemy.x, before.x);
    EXPECT_EQ(enemy.y, before.y);
    EXPECT_EQ(enemy.type, before.type);
    EXPECT_EQ(enemy.moveMode, before.moveMode);
    EXPECT_EQ(enemy.frame, before.frame);
    EXPECT_EQ(enemy.fireTimer, before.fireTimer);
    EXPECT_EQ(enemy.reload, before.reload);
    EXPECT_EQ(enemy.targetX, before.targetX);
    EXPECT_EQ(enemy.amplitude, before.amplitude);
    EXPECT_EQ(enemy.width, before.width);
}

// The same object is killed and occupied again, as a reused slot would be. Between them, Kill and
// Init must drop both flags; the test doesn't care which of the two does it.
TEST(Enemy, ANewEnemyInheritsNeitherAWishToFireNorADive) {
    Enemy enemy = Placed(3, 8, 100.0, 100.0);
    enemy.wantsToFire = true;
    enemy.diving = true;
    enemy.Kill();
    ASSERT_TRUE(enemy.Init(100.0, 100.0, 0.0, 0.0, 8, 1, true, 25));
    EXPECT_FALSE(enemy.wantsToFire);
    EXPECT_FALSE(enemy.diving);
}

// Mode 1 picks no target in Init, so the second occupant's directions can come only from the 900
// and 50 that survived Kill. Clearing the targets in Kill would change which way later enemies set
// off.
TEST(Enemy, KillKeepsTheTargetsThatTheNextOccupantStartsTowards) {
    Enemy enemy = Placed(2, 8, 100.0, 100.0);
    enemy.targetX = 900;
    enemy.targetY = 50;
    enemy.Kill();
    EXPECT_TRUE(enemy.inactive);
    EXPECT_EQ(enemy.targetX, 900);
    EXPECT_EQ(enemy.targetY, 50);
    ASSERT_TRUE(enemy.Init(300.0, 100.0, 5.0, 0.0, 13, 1, false, 0));
    EXPECT_EQ(enemy.dirX, 1.0);   // 900 lies to the right
    EXPECT_EQ(enemy.dirY, -1.0);  // 50 lies above
}

struct SeedCase {
    const char* name;
    int mode;
    double x, y;
    uint32_t seed;  // the truncated coordinate that seeds the targets
};

class InitReseeds : public testing::TestWithParam<SeedCase> {};

// Type 2 is 25 x 25.
TEST_P(InitReseeds, TargetsComeFromTheGeneratorSeededWithACoordinate) {
    const SeedCase& c = GetParam();
    Reseed(999);  // whatever came before does not matter
    Enemy enemy;
    ASSERT_TRUE(enemy.Init(c.x, c.y, 0.0, 0.0, 2, c.mode, false, 0));
    Reseed(c.seed);
    const int first = Rand();
    const int second = Rand();
    // The moduli keep a 25 pixel sprite on the screen: 800 - 25 = 775 across and 600 - 25 = 575
    // down. Mode 4 stays in the right part, 500 to 674, and mode 5 draws an amplitude from 2 to 12
    // in place of a target height. The order of the two draws matters, since x takes the first.
    switch (c.mode) {
    case 3:
        EXPECT_EQ(enemy.targetX, first % 775);
        EXPECT_EQ(enemy.targetY, second % 575);
        break;
    case 4:
        EXPECT_EQ(enemy.targetX, first % 175 + 500);
        EXPECT_EQ(enemy.targetY, second % 575);
        break;
    case 5:
        EXPECT_EQ(enemy.targetX, first % 600);
        EXPECT_EQ(enemy.amplitude, second % 11 + 2);
        break;
    case 11:
        EXPECT_EQ(enemy.targetX, first % 775);
        EXPECT_EQ(enemy.targetY, second % 575);
        break;
    }
    // Each case starts at x 812.9, right of the highest possible target, 774, so the expected
    // direction is -1.0 throughout.
    EXPECT_EQ(enemy.dirX, enemy.targetX > c.x ? 1.0 : -1.0);
}

// Modes 3 and 5 seed from y, modes 4 and 11 from x. The coordinate is truncated towards zero
// before it becomes unsigned: -10.7 turns into -10 and then wraps, where rounding down would give
// -11 and a different pair of draws.
INSTANTIATE_TEST_SUITE_P(
    Enemy, InitReseeds,
    testing::Values(SeedCase{"WanderFromY", 3, 812.9, 123.7, 123},
                    SeedCase{"HoverFromX", 4, 812.9, 123.7, 812},
                    SeedCase{"SwoopFromY", 5, 812.9, 123.7, 123},
                    SeedCase{"SwoopFromNegativeY", 5, 812.9, -10.7, static_cast<uint32_t>(-10)},
                    SeedCase{"SmoothWanderFromX", 11, 812.9, 123.7, 812}),
    [](const testing::TestParamInfo<SeedCase>& instance) { return instance.param.name; });

// The timer counts from 45 to 0 in 45 moves and the move after that raises the wish. The timer is
// then back at 60 and stands still until ConfirmShot, which is why the second wait is 61 moves. At
// speed 5 the 108 moves take x from 800 to 260, so the enemy is still on the screen at the end.
TEST(Enemy, TheSchrauberFirstWantsToFireInIts46thMove) {
    Enemy enemy;
    ASSERT_TRUE(enemy.Init(800.0, 100.0, 5.0, 0.0, 4, 6, true, 60));
    EXPECT_EQ(enemy.fireTimer, 45);
    int moves = 0;
    // The limit of 200 turns a wish that never comes into a failed count instead of an endless
    // loop.
    while (!enemy.wantsToFire && moves < 200) {
        enemy.Move(0, 300, 0);
        moves += 1;
    }
    EXPECT_EQ(moves, 46);
    // The wish stays up, and the timer waits, until the shot is confirmed.
    enemy.Move(0, 300, 0);
    EXPECT_TRUE(enemy.wantsToFire);
    EXPECT_EQ(enemy.fireTimer, 60);
    enemy.ConfirmShot();
    EXPECT_TRUE(enemy.fired);
    moves = 0;
    while (!enemy.wantsToFire && moves < 200) {
        enemy.Move(0, 300, 0);
        moves += 1;
    }
    EXPECT_EQ(moves, 61);
}

// Init heads for the targets the slot holds; a target right on the start
// counts as behind (left, up).
TEST(Enemy, InitHeadsForTheSlotsTargetsAndAnEqualOneIsBehind) {
    // The targets are written before Init here, since Init reads them to choose the directions.
    // 500 is right of 400, giving 1.0; 300 equals the start height, giving -1.0.
    Enemy enemy;
    enemy.targetX = 500;
    enemy.targetY = 300;
    ASSERT_TRUE(enemy.Init(400.0, 300.0, 1.0, 1.0, 2, 1, false, 0));
    EXPECT_EQ(enemy.dirX, 1.0);
    EXPECT_EQ(enemy.dirY, -1.0);
}

// Near means less than 4 away. The speed is 0, so the height changes only where the test sets it:
// from 300 the target 305 is 5 away and stays, from 302 it is 3 away and is replaced. The new
// height is drawn after reseeding with the old one, 305.
TEST(Enemy, WanderRepicksItsHeightOnlyNearItsTargetHeight) {
    Enemy enemy = Placed(2, 3, 100.0, 300.0);
    enemy.targetX = 700;
    enemy.targetY = 305;  // 5 away: not near
    enemy.Move(0, 0, 0);
    EXPECT_EQ(enemy.targetY, 305);
    enemy.y = 302.0;
    enemy.Move(0, 0, 0);
    EXPECT_EQ(enemy.targetY, DrawAfterSeed(305) % (600 - 25));
}

// The x target has the same limit of 4, and it is strict: 100 + 4 doesn't exceed 104, but 100.5 +
// 4 does. A targetY of 0 is far from height 300, so no height pick disturbs the draws.
TEST(Enemy, WanderRepicksOnlyWhenStrictlyNearFromTheOldTarget) {
    Enemy enemy = Placed(2, 3, 100.0, 300.0);
    enemy.targetX = 104;
    enemy.targetY = 0;
    enemy.Move(0, 0, 0);
    EXPECT_EQ(enemy.targetX, 104);  // 104 is not below 100 + 4

    enemy.x = 100.5;
    enemy.Move(0, 0, 0);
    const int next = DrawAfterSeed(104) % 775;
    EXPECT_EQ(enemy.targetX, next);
    EXPECT_EQ(enemy.dirX, next < 100.5 ? -1.0 : 1.0);

    // Another of the same width reaching that target draws the same next one.
    Enemy other = Placed(2, 3, 400.0, 300.0);
    other.targetX = 104;
    other.targetY = 0;
    other.x = 102.0;
    // An extra draw shifts the generator, which would change the pick if it depended on the
    // generator's earlier state instead of on the old target, 104.
    Rand();
    other.Move(0, 0, 0);
    EXPECT_EQ(other.targetX, next);
}

// A start position and whether a single Move from there frees the enemy. Placed gives it no speed,
// so the position tested is exactly the one written in the case.
struct ExitCase {
    const char* name;
    int type;
    int mode;
    double x, y;
    bool killed;
};

class Exits : public testing::TestWithParam<ExitCase> {};

// The limits differ by mode and side, and so does the treatment of equality. In modes 1 and 7 the
// top is inclusive, so -225 already frees; in modes 10 and 11 -325 still stays. At the left, -25
// stays and -25.5 goes. On the right, mode 1 frees type 13 but not a motionless type 2.
// StillNeverLeaves covers one Move only; standing off the field for long is tested in
// OneStalledBesideTheScreenIsFreedInTime.
TEST_P(Exits, AtTheExactLimits) {
    const ExitCase& c = GetParam();
    Enemy enemy = Placed(c.type, c.mode, c.x, c.y);
    enemy.Move(0, 300, 0);
    EXPECT_EQ(enemy.inactive, c.killed);
}

// Type 2 and type 13 are 25 x 25.
INSTANTIATE_TEST_SUITE_P(
    Enemy, Exits,
    testing::Values(ExitCase{"StraightTopExactly", 2, 1, 400.0, -225.0, true},
                    ExitCase{"StraightTopInside", 2, 1, 400.0, -224.5, false},
                    ExitCase{"StraightBottomExactly", 2, 1, 400.0, 875.0, false},
                    ExitCase{"StraightBottomBeyond", 2, 1, 400.0, 875.5, true},
                    ExitCase{"StraightLeftExactly", 2, 1, -25.0, 300.0, false},
                    ExitCase{"StraightLeftBeyond", 2, 1, -25.5, 300.0, true},
                    ExitCase{"StraightRightCraftStays", 2, 1, 800.5, 300.0, false},
                    ExitCase{"StraightRightScrapLeaves", 13, 1, 800.5, 300.0, true},
                    ExitCase{"BouncingLeftExactly", 2, 2, -25.0, 300.0, false},
                    ExitCase{"BouncingLeftBeyond", 2, 2, -25.5, 300.0, true},
                    ExitCase{"BouncingTopStays", 2, 2, 400.0, -400.0, false},
                    ExitCase{"ForwardInside", 2, 7, 400.0, 300.0, false},
                    ExitCase{"ForwardLeftExactly", 2, 7, -25.0, 300.0, false},
                    ExitCase{"ForwardTopExactly", 2, 7, 400.0, -225.0, true},
                    ExitCase{"ForwardBottomBeyond", 2, 7, 400.0, 875.5, true},
                    ExitCase{"HomingRightBeyond", 2, 10, 800.5, 300.0, true},
                    ExitCase{"HomingTopExactly", 2, 10, 400.0, -325.0, false},
                    ExitCase{"HomingBottomBeyond", 2, 10, 400.0, 900.5, true},
                    ExitCase{"SmoothWanderLeftExactly", 2, 11, -25.0, 300.0, false},
                    ExitCase{"SmoothWanderLeftBeyond", 2, 11, -25.5, 300.0, true},
                    ExitCase{"SmoothWanderRightExactly", 2, 11, 800.0, 300.0, false},
                    ExitCase{"SmoothWanderRightBeyond", 2, 11, 800.5, 300.0, true},
                    ExitCase{"SmoothWanderTopExactly", 2, 11, 400.0, -325.0, false},
                    ExitCase{"SmoothWanderTopBeyond", 2, 11, 400.0, -325.5, true},
                    ExitCase{"SmoothWanderBottomExactly", 2, 11, 400.0, 900.0, false},
                    ExitCase{"SmoothWanderBottomBeyond", 2, 11, 400.0, 900.5, true},
                    ExitCase{"StillNeverLeaves", 2, 8, -5000.0, -5000.0, false}),
    [](const testing::TestParamInfo<ExitCase>& instance) { return instance.param.name; });

// Mode 2 turns at its vertical limits instead of leaving: -300 itself reverses, 875 itself
// doesn't.
TEST(Enemy, BouncingReversesAtTheExactLimits) {
    const struct {
        double y;
        bool reversed;
    } cases[] = {{-300.0, true}, {-299.5, false}, {875.0, false}, {875.5, true}};
    for (const auto& c : cases) {
        Enemy enemy = Placed(2, 2, 400.0, c.y);
        // Init chose this direction from the target, so the test compares with it rather than with
        // a fixed sign. A new enemy per case keeps one reversal from carrying over into the next.
        const double before = enemy.dirY;
        enemy.Move(0, 300, 0);
        EXPECT_EQ(enemy.dirY, c.reversed ? -before : before) << "y = " << c.y;
    }
}

// The two periods are compared for exact equality, so the height must not pick up rounding drift
// from one wave to the next. The line is at 100, hence the extremes 140 and 60.
TEST(Enemy, SineWaveRepeatsEvery128FramesWithin40PixelsOfItsLine) {
    Enemy enemy = Placed(4, 6, 400.0, 100.0);
    std::vector<double> first, second;
    for (int i = 0; i < 128; ++i) {
        enemy.Move(0, 300, 0);
        first.push_back(enemy.y);
    }
    for (int i = 0; i < 128; ++i) {
        enemy.Move(0, 300, 0);
        second.push_back(enemy.y);
    }
    EXPECT_EQ(first, second);
    EXPECT_EQ(*std::max_element(first.begin(), first.end()), 140.0);
    EXPECT_EQ(*std::min_element(first.begin(), first.end()), 60.0);
}

// A fresh slot's target is 0, left of any start: the wave flies left.
TEST(Enemy, SineWaveFliesTowardsItsTargetAtItsSpeed) {
    Enemy enemy;
    ASSERT_TRUE(enemy.Init(400.0, 100.0, 3.0, 0.0, 4, 6, false, 0));
    // Ten moves at speed 3 cover 30 pixels: 400 - 30 = 370.
    for (int i = 0; i < 10; ++i) enemy.Move(0, 300, 0);
    EXPECT_EQ(enemy.x, 370.0);
}

// With halfCamera 100 the visible top is at -100; type 4 is 50 high and
// swings 40 above its line.
TEST(Enemy, SineWaveLeavesAtTheVisibleTop) {
    // A line at -100 peaks at -140, where the lower edge is at -90 and still visible. A line at
    // -110 peaks at -150, where the lower edge just touches -100, and touching is enough to leave.
    const struct {
        double line;
        bool leaves;
    } cases[] = {{-100.0, false}, {-110.0, true}};
    for (const auto& c : cases) {
        Enemy enemy = Placed(4, 6, 400.0, c.line);
        // 128 moves are one full wave, so the highest point is reached whatever the starting
        // phase.
        for (int i = 0; i < 128 && !enemy.inactive; ++i) enemy.Move(0, 300, 100);
        EXPECT_EQ(enemy.inactive, c.leaves) << "line " << c.line;
    }
}

// A point of the swoop, given by its direction and its distance from the turn, with the height
// expected there.
struct SwoopCase {
    const char* name;
    double dirX;
    int distance;  // x - targetX
    double y;
};

class Swoop : public testing::TestWithParam<SwoopCase> {};

// The height is 300 minus amplitude times root on the way in and plus it on the way out: with
// amplitude 4 and distance 25 that is 300 - 4 * 5 = 280, or 320. At distance 0 the root counts as
// 1, giving 296 and 304, so the two branches don't meet at 300.
TEST_P(Swoop, HeightFollowsTheRootOfTheDistance) {
    const SwoopCase& c = GetParam();
    Enemy enemy = Placed(3, 5, 0.0, 0.0);
    // Init in mode 5 draws its own targetX and amplitude, so the fixed values have to be set after
    // it.
    enemy.targetX = 200;
    enemy.x = 200.0 + c.distance;
    enemy.dirX = c.dirX;
    enemy.amplitude = 4;
    // A value of 2 would mean that the enemy is in its turn.
    enemy.animMode = 1;
    enemy.Move(0, 300, 0);
    EXPECT_EQ(enemy.y, c.y);
}

INSTANTIATE_TEST_SUITE_P(Enemy, Swoop,
                         testing::Values(SwoopCase{"ComingIn", -1.0, 25, 280.0},
                                         SwoopCase{"GoingOut", 1.0, 25, 320.0},
                                         SwoopCase{"AtTheTurnComingIn", -1.0, 0, 296.0},
                                         SwoopCase{"AtTheTurnGoingOut", 1.0, 0, 304.0}),
                         [](const testing::TestParamInfo<SwoopCase>& instance) {
                             return instance.param.name;
                         });

// On the way in the wish survives while the ship's y lies strictly between 10 above and 20 below
// the enemy: 271 to 299 for a height of 280. On the way out it is dropped even at the enemy's own
// height, 320.
TEST(Enemy, SwoopKeepsTheWishToFireOnlyWhileTheShipIsLevelOnTheWayIn) {
    // Coming in 25 right of the turn, y is 280; going out, 320.
    const struct {
        double dirX;
        int shipY;
        bool kept;
    } cases[] = {{-1.0, 270, false}, {-1.0, 271, true}, {-1.0, 299, true},
                 {-1.0, 300, false}, {1.0, 311, false}, {1.0, 320, false}};
    for (const auto& c : cases) {
        Enemy enemy = Placed(3, 5, 0.0, 0.0);
        enemy.targetX = 200;
        enemy.x = 225.0;
        enemy.dirX = c.dirX;
        enemy.amplitude = 4;
        enemy.animMode = 1;
        enemy.wantsToFire = true;
        enemy.Move(0, c.shipY, 0);
        EXPECT_EQ(enemy.wantsToFire, c.kept) << "dirX " << c.dirX << ", ship y " << c.shipY;
    }
}

TEST(Enemy, SwoopTurnsOnTheApproachAndLeavesToTheRight) {
    Enemy enemy;
    ASSERT_TRUE(enemy.Init(800.0, 0.0, 8.0, 0.0, 3, 5, false, 0));
    int moves = 0;
    while (!enemy.inactive && moves < 2000) {
        enemy.Move(0, 300, 1000);  // a top far away: only the right side is an exit
        // Animate has to run along with Move, since it is what ends the turn by setting animMode
        // from 2 back to 1.
        enemy.Animate();
        moves += 1;
    }
    EXPECT_TRUE(enemy.inactive);
    EXPECT_EQ(enemy.dirX, 1.0);
}

// A starting direction, the ship's offset in x and the direction expected after one Move.
struct SteerCase {
    const char* name;
    double dir;
    int ship;  // relative to the enemy
    double expected;
};

class Steering : public testing::TestWithParam<SteerCase> {};

TEST_P(Steering, MovesATenthAndClampsAtOne) {
    const SteerCase& c = GetParam();
    Enemy enemy = Placed(10, 10, 400.0, 300.0);
    enemy.dirX = c.dir;
    enemy.Move(400 + c.ship, 300, 0);
    // The tolerant comparison absorbs the rounding of steps like 0.5 - 0.1. A clamped value such
    // as -0.95 - 0.1 must be exactly -1.0, which the stricter check below demands.
    EXPECT_DOUBLE_EQ(enemy.dirX, c.expected);
    if (c.expected == -1.0 || c.expected == 1.0) {
        EXPECT_EQ(enemy.dirX, c.expected);  // exactly: the rocket's frame depends on it
    }
}

INSTANTIATE_TEST_SUITE_P(Enemy, Steering,
                         testing::Values(SteerCase{"ClampedLeft", -0.95, -50, -1.0},
                                         SteerCase{"ClampedRight", 0.95, 50, 1.0},
                                         SteerCase{"TenthLeft", 0.5, -50, 0.4},
                                         SteerCase{"Level", 0.5, 0, 0.5}),
                         [](const testing::TestParamInfo<SteerCase>& instance) {
                             return instance.param.name;
                         });

TEST(Enemy, HoverDivesWhenTheTruncatedDistanceIsBelow400) {
    const struct {
        double x;
        bool dives;
    } cases[] = {{499.9, true}, {500.5, false}, {-299.9, true}, {-300.5, false}};
    for (const auto& c : cases) {
        Enemy enemy = Placed(2, 4, c.x, 300.0);
        enemy.targetX = 10000;  // far from any target: no repick
        enemy.targetY = 10000;
        // This has to follow Placed, because Init in mode 4 reseeds the generator with x.
        Reseed(1);  // the next draw, 41, is not 1 modulo 450
        enemy.Move(100, 300, 0);
        EXPECT_EQ(enemy.diving, c.dives) << "x = " << c.x;
    }
}

// The seed is searched for rather than written down, so the test doesn't depend on a particular
// number sequence. At x 2000 the ship is 1900 away, which rules out a dive caused by distance.
TEST(Enemy, HoverDivesOnARandomDrawOf1Modulo450) {
    uint32_t seed = 0;
    while (DrawAfterSeed(seed) % 450 != 1) seed += 1;
    Enemy enemy = Placed(2, 4, 2000.0, 300.0);
    enemy.targetX = 10000;
    enemy.targetY = 10000;
    Reseed(seed);
    enemy.Move(100, 300, 0);
    EXPECT_TRUE(enemy.diving);
}

// Position changes before steering: y goes from 100 to 110 with the old dirY of 1.0, and only then
// does dirY drop to 0.9 towards the ship above. In x the step is 5 * 4 = 20.
TEST(Enemy, ADiverHeadsForTheShipAtFourTimesItsSpeed) {
    Enemy enemy;
    ASSERT_TRUE(enemy.Init(300.0, 100.0, 5.0, 10.0, 2, 4, false, 0));
    enemy.diving = true;
    enemy.dirX = -1.0;
    enemy.dirY = 1.0;
    enemy.Move(0, 50, 0);
    EXPECT_EQ(enemy.x, 280.0);  // four times the speed
    EXPECT_EQ(enemy.y, 110.0);
    EXPECT_EQ(enemy.targetY, 50);
    EXPECT_DOUBLE_EQ(enemy.dirY, 0.9);

    enemy.speedX = 2.0;  // slowed below its start speed: it gains one a frame
    // The speed is raised before it is used, so this step is 3 * 4 = 12 and not 8.
    enemy.Move(0, 50, 0);
    EXPECT_EQ(enemy.speedX, 3.0);
    EXPECT_EQ(enemy.x, 280.0 - 12.0);
}

// One move of an enemy with a given speed and direction: out past a side of
// the play field it is freed, whatever its mode; coming in it stays.
struct LeaveCase {
    const char* name;
    int type;
    int mode;
    double x, y;
    double dirX, dirY;
    bool diving;
    bool freed;
};

class LeavesThePlayField : public testing::TestWithParam<LeaveCase> {};

// A normal step is 3 pixels and a dive step 12, so heading right from 799 ends at 802 or 811, past
// the edge at 800. A diver coming in from 900 ends at 888, still outside, yet stays. In mode 2 the
// step to -302 passes the turning height and the enemy remains in play.
TEST_P(LeavesThePlayField, OnEverySide) {
    const LeaveCase& c = GetParam();
    Enemy enemy;
    ASSERT_TRUE(enemy.Init(c.x, c.y, 3.0, 3.0, c.type, c.mode, false, 0));
    // Written after Init, which would otherwise replace the directions with ones taken from the
    // targets.
    enemy.dirX = c.dirX;
    enemy.dirY = c.dirY;
    enemy.diving = c.diving;
    enemy.targetX = enemy.targetY = 10000;  // no repick on the way
    enemy.Move(-1000, int(c.y), 0);
    EXPECT_EQ(enemy.inactive, c.freed);
}

// Type 2 and type 7 are 25 x 25.
INSTANTIATE_TEST_SUITE_P(
    Enemy, LeavesThePlayField,
    testing::Values(LeaveCase{"DiverHeadingRight", 2, 4, 799.0, 300.0, 1.0, 0.0, true, true},
                    LeaveCase{"DiverComingIn", 2, 4, 900.0, 300.0, -1.0, 0.0, true, false},
                    LeaveCase{"HoverComingIn", 2, 4, 900.0, 300.0, -1.0, 0.0, false, false},
                    LeaveCase{"StraightHeadingRight", 8, 1, 799.0, 300.0, 1.0, 0.0, false, true},
                    LeaveCase{"StraightComingIn", 8, 1, 1500.0, 300.0, -1.0, 0.0, false, false},
                    LeaveCase{"BouncingHeadingRight", 2, 2, 799.0, 300.0, 1.0, 0.0, false, true},
                    LeaveCase{"BouncingTurnsAtTheTop", 2, 2, 400.0, -299.0, 0.0, -1.0, false,
                              false},
                    LeaveCase{"WanderLeft", 2, 3, -26.0, 300.0, -1.0, 0.0, false, true},
                    LeaveCase{"SineWaveHeadingRight", 4, 6, 799.0, 300.0, 1.0, 0.0, false, true},
                    LeaveCase{"ForwardOnlyHeadingRight", 7, 7, 799.0, 300.0, 1.0, 0.0, false, true},
                    LeaveCase{"ForwardOnlyDownAndOut", 7, 7, 400.0, 899.0, 0.0, 1.0, false, true},
                    LeaveCase{"WanderUpAndOut", 2, 3, 400.0, -326.0, 0.0, -1.0, false, true},
                    LeaveCase{"WanderDownAndOut", 2, 3, 400.0, 899.0, 0.0, 1.0, false, true}),
    [](const testing::TestParamInfo<LeaveCase>& instance) { return instance.param.name; });

TEST(Enemy, OneStalledBesideTheScreenIsFreedInTime) {
    // Standing still right or left of the screen, or with a corner on it.
    for (const double x : {900.0, -30.0, -10.0}) {
        Enemy mine = Placed(7, 8, x, 300.0);
        // Being off the field for exactly EnemyOffFieldFrames moves is still allowed; the next
        // move frees the enemy. At x -10 a 25 pixel sprite reaches to 15, so it counts as on the
        // screen and is kept, while at -30 it ends at -5.
        for (int frame = 0; frame < EnemyOffFieldFrames; ++frame) mine.Move(0, 300, 0);
        EXPECT_EQ(mine.inactive, false) << x;
        mine.Move(0, 300, 0);
        EXPECT_EQ(mine.inactive, x != -10.0) << x;
    }
    Enemy inside = Placed(7, 8, 400.0, 300.0);
    for (int frame = 0; frame <= 2 * EnemyOffFieldFrames; ++frame) inside.Move(0, 300, 0);
    EXPECT_FALSE(inside.inactive);
}

// Ten subtractions of 0.1 from 1.0 leave a tiny remainder because 0.1 has no exact binary form, so
// a comparison with zero would miss it. The ship is 300 away, close enough to start a dive, and
// the enemy must then get off the field within 400 moves instead of hanging in place.
TEST(Enemy, ADiveStartingWithNoSidewaysDirectionStillGoes) {
    Enemy enemy;
    ASSERT_TRUE(enemy.Init(600.0, 300.0, 5.0, 10.0, 2, 4, false, 0));
    enemy.targetX = enemy.targetY = 10000;
    enemy.dirX = 1.0;
    for (int step = 0; step < 10; ++step) enemy.dirX -= 0.1;  // almost, not quite, zero
    ASSERT_LT(std::fabs(enemy.dirX), 1e-15);
    for (int frame = 0; frame < 400 && !enemy.inactive; ++frame) enemy.Move(300, 300, 0);
    EXPECT_TRUE(enemy.inactive) << "still at x = " << enemy.x;
}

TEST(Enemy, ForwardOnlyDropsNegativeSpeeds) {
    Enemy enemy;
    ASSERT_TRUE(enemy.Init(400.0, 300.0, -3.0, -2.0, 7, 7, false, 0));
    enemy.Move(0, 300, 0);
    EXPECT_EQ(enemy.speedX, 0.0);
    EXPECT_EQ(enemy.speedY, 0.0);
}

// Type 9 is 68 wide, so the new target lies from 200 to 731 and the sprite still ends before 800.
// The first target that Init draws in this mode can start at 0 instead. The targetY of 10000 keeps
// the height from being picked again.
TEST(Enemy, SmoothWanderRepicksRightOfTheMiddle) {
    Enemy enemy = Placed(9, 11, 400.0, 300.0);
    enemy.targetX = 402;
    enemy.targetY = 10000;
    enemy.Move(0, 300, 0);
    EXPECT_EQ(enemy.targetX, DrawAfterSeed(402) % (600 - 68) + 200);
}

}  // namespace
