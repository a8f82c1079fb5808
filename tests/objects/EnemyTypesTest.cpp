/*
 * Checks what each enemy type looks like and withstands, apart from how it moves. Enemies are
 * placed without speed in the still mode, so pictures change only through Animate and the fields a
 * test sets. Animate advances the stored frame at a rhythm of the type's own, and CurrentFrame
 * turns that frame, the direction and the firing state into the picture to draw. The tests
 * therefore check the two separately.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/Random.h"
#include "objects/Enemy.h"
#include "objects/EnemyKinds.h"

namespace {

Enemy Still(int type) {
    Enemy enemy;
    EXPECT_TRUE(enemy.Init(400.0, 300.0, 0.0, 0.0, type, MoveModeStill, false, 0));
    return enemy;
}

// The frames an enemy shows, one entry per change, over `calls` calls of Animate.
std::vector<int> FrameChanges(Enemy& enemy, int calls, std::vector<int>* callNumbers = nullptr) {
    std::vector<int> frames;
    for (int call = 1; call <= calls; ++call) {
        const int before = enemy.frame;
        enemy.Animate();
        if (enemy.frame != before) {
            frames.push_back(enemy.frame);
            if (callNumbers) callNumbers->push_back(call);
        }
    }
    return frames;
}

// Per type: the call of Animate that first changes the picture, the frames
// a looping type cycles through, and the hits of 1 it takes to go below 0.
struct TypeCase {
    int type;
    int firstChange;  // 0: never changes
    int frames;
    int hitPoints;
    int width, height;
};

TEST(EnemyTypes, EachTypeHasItsTimingFramesToughnessAndSize) {
    // Each row follows the field order of TypeCase. The first says that type 2 changes at call 5,
    // cycles through 7 frames, starts with 5 hit points and measures 25 x 25.
    const TypeCase cases[] = {
        {2, 5, 7, 5, 25, 25},   {3, 5, 2, 8, 67, 38},   {4, 5, 9, 10, 50, 50},
        {5, 5, 10, 10, 70, 30}, {6, 5, 2, 10, 130, 40}, {7, 5, 2, 5, 25, 25},
        {8, 5, 2, 15, 81, 50},  {9, 0, 1, 50, 68, 65},  {10, 5, 2, 1, 20, 20},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.type);
        Enemy enemy = Still(c.type);
        std::vector<int> calls;
        const std::vector<int> frames = FrameChanges(enemy, 200, &calls);
        if (c.firstChange == 0) {
            EXPECT_TRUE(frames.empty());
        } else {
            ASSERT_FALSE(frames.empty());
            EXPECT_EQ(calls.front(), c.firstChange);
        }
        std::vector<int> distinct = frames;
        // Frame 0 is where the enemy starts, so it is added by hand: a type that never changes
        // would otherwise count 0 frames instead of 1.
        distinct.push_back(0);
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        EXPECT_EQ(static_cast<int>(distinct.size()), c.frames);
        EXPECT_EQ(enemy.width, c.width);
        EXPECT_EQ(enemy.height, c.height);
        int hits = 0;
        while (enemy.hitPoints >= 0) {
            enemy.TakeDamage(1);
            hits += 1;
        }
        // Zero hit points isn't below 0 yet, so one extra hit is needed: 5 points take six hits of
        // 1.
        EXPECT_EQ(hits, c.hitPoints + 1);
    }
}

TEST(EnemyTypes, TheKamikazeCyclesAllSevenFramesHoveringAndEveryOtherDiving) {
    Enemy enemy = Still(EnemyKamikaze);
    std::vector<int> calls;
    EXPECT_EQ(FrameChanges(enemy, 35, &calls), (std::vector<int>{1, 2, 3, 4, 5, 6, 0}));
    EXPECT_EQ(calls, (std::vector<int>{5, 10, 15, 20, 25, 30, 35}));

    // A dive steps by two, and passing the last frame restarts at 0 rather than carrying the
    // excess over: 5 leads to 7 and so to 0, and 6 leads to 8 and also to 0, not to 1.
    enemy.frame = 3;
    enemy.diving = true;
    EXPECT_EQ(FrameChanges(enemy, 30), (std::vector<int>{5, 0, 2, 4, 6, 0}));
}

// The turn takes five steps of five calls. When it wraps from 8 to 0, Animate sets animMode to 1,
// and from then on the stored frame alternates between 0 and 1. CurrentFrame adds 8 to it while
// the enemy flies right, which gives 8 or 9, and leaves it alone while it flies left.
TEST(EnemyTypes, TheJaegerTurnsThroughEvenFramesAndThenFacesRight) {
    Enemy enemy = Still(EnemyJaeger);
    enemy.animMode = 2;
    enemy.dirX = 1.0;
    EXPECT_EQ(FrameChanges(enemy, 25), (std::vector<int>{2, 4, 6, 8, 0}));
    EXPECT_EQ(enemy.animMode, 1);
    std::vector<int> drawn;
    for (int call = 0; call < 10; ++call) {
        enemy.Animate();
        drawn.push_back(enemy.CurrentFrame());
    }
    for (int frame : drawn) EXPECT_TRUE(frame == 8 || frame == 9) << frame;

    enemy.dirX = -1.0;
    EXPECT_LE(enemy.CurrentFrame(), 1);
    enemy.animMode = 2;  // turning: the plain frame, whatever the direction
    enemy.dirX = 1.0;
    EXPECT_EQ(enemy.CurrentFrame(), enemy.frame);
}

TEST(EnemyTypes, TheRudizedShowsItsFlashInExactlyOneDrawnFrame) {
    Enemy enemy = Still(EnemyRudized);
    EXPECT_EQ(FrameChanges(enemy, 20), std::vector<int>{});  // it does not animate
    enemy.ConfirmShot();
    // CurrentFrame changes state here: the first call after ConfirmShot returns the flash and uses
    // it up. Drawing code must call it once per drawn frame, or the flash is lost.
    EXPECT_EQ(enemy.CurrentFrame(), 1);
    EXPECT_EQ(enemy.CurrentFrame(), 0);
}

// A direction and a stored frame, with the picture expected from them.
struct RocketCase {
    double dirX, dirY;
    int frame;
    int drawn;
};

class RocketFrames : public testing::TestWithParam<RocketCase> {};

TEST_P(RocketFrames, PointTheWayItFlies) {
    const RocketCase& c = GetParam();
    Enemy enemy = Still(EnemyRocket);
    enemy.dirX = c.dirX;
    enemy.dirY = c.dirY;
    enemy.frame = c.frame;
    EXPECT_EQ(enemy.CurrentFrame(), c.drawn);
}

INSTANTIATE_TEST_SUITE_P(EnemyTypes, RocketFrames,
                         testing::Values(RocketCase{1.0, 0.3, 0, 5}, RocketCase{-1.0, -0.7, 8, 13},
                                         RocketCase{0.2, -1.0, 8, 0}, RocketCase{-0.9, 1.0, 0, 10},
                                         RocketCase{-1.0, -1.0, 0, 15},
                                         RocketCase{-1.0, 1.0, 0, 11}, RocketCase{1.0, -1.0, 0, 3},
                                         RocketCase{1.0, 1.0, 0, 7}, RocketCase{0.5, -0.5, 0, 0},
                                         RocketCase{0.5, -0.5, 8, 8}));

TEST(EnemyTypes, TheRocketFlickersBetweenFrames0And8) {
    Enemy enemy = Still(EnemyRocket);
    EXPECT_EQ(FrameChanges(enemy, 20), (std::vector<int>{8, 0, 8, 0}));
}

TEST(EnemyTypes, ScrapStartsAtARandomFrameAndStepsEveryNinthCall) {
    const struct {
        int type;
        int range;
    } cases[] = {{13, 10}, {14, 15}};
    for (const auto& c : cases) {
        for (uint32_t seed : {1u, 2u, 77u}) {
            Reseed(seed);
            const int expected = Rand() % c.range;
            // Seeding again makes Init's draw the same number as the one just taken; without it
            // Init would get the second draw.
            Reseed(seed);
            Enemy enemy = Still(c.type);
            EXPECT_EQ(enemy.frame, expected) << "type " << c.type << " seed " << seed;
        }
    }
    Enemy enemy = Still(EnemySmallScrap);
    // Small scrap starts at one of frames 0 to 9 but cycles through 20, so the wrap from 19 to 0
    // is approached by hand.
    enemy.frame = 18;
    std::vector<int> calls;
    EXPECT_EQ(FrameChanges(enemy, 27, &calls), (std::vector<int>{19, 0, 1}));
    EXPECT_EQ(calls, (std::vector<int>{9, 18, 27}));
}

TEST(EnemyTypes, OnlyTheTypesWithASheetAreDrawn) {
    for (int type : {EnemyKamikaze, EnemyJaeger, EnemySchrauber, EnemyRudized, EnemyRocket,
                     EnemySmallScrap, EnemyLargeScrap})
        EXPECT_NE(EnemySpriteOf(type), nullptr) << type;
    for (int type : {EnemyNone, EnemyLaserWeaver, EnemyCarrier, EnemyDrone, EnemyGunship})
        EXPECT_EQ(EnemySpriteOf(type), nullptr) << type;
    // Nor is a number that no kind has.
    for (int type = 0; type <= 15; ++type) {
        // Numbers that have a kind are covered by the two lists above.
        if (EnemyKindOf(type) != nullptr) continue;
        EXPECT_EQ(EnemySpriteOf(type), nullptr) << type;
    }
}

}  // namespace
