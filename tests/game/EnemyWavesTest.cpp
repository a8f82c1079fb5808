#include "GameWorld.h"
#include "core/Random.h"
#include "game/EnemyWaves.h"
#include "game/LevelRecord.h"
#include "objects/EnemyKinds.h"
#include "platform/Host.h"
#include "shell/AllObjects.h"

namespace {

constexpr uint32_t Now = 5000;

// The highest number a script may name that no kind has.
int TypeWithoutKind() {
    int type = LevelTypeCount - 1;
    while (EnemyKindOf(type) != nullptr) type -= 1;
    return type;
}

class SpawnEnemiesTest : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        platform::host::SetTime(Now);
    }
};

TEST_F(SpawnEnemiesTest, NoCountPlacesNothingAndLeavesTheGeneratorAlone) {
    for (int count : {0, -3}) {
        Reseed(777);
        SpawnEnemies(count, EnemyKamikaze, 0.0, 0.0, 0, 0);
        EXPECT_EQ(RandomState(), 777u) << count;
        EXPECT_EQ(ActiveEnemies(), 0) << count;
    }
}

TEST_F(SpawnEnemiesTest, KamikazesOfOneCallAreSpacedSixtyApart) {
    SpawnEnemies(3, EnemyKamikaze, 0.0, 0.0, 0, 0);
    ASSERT_EQ(ActiveEnemies(), 3);
    for (int n = 0; n < 3; ++n) {
        const Enemy& enemy = enemies[n + 1];
        EXPECT_EQ(enemy.type, 2);
        EXPECT_GE(enemy.x, 800 + 60 * n) << n;
        EXPECT_LE(enemy.x, 800 + 60 * n + 49) << n;
        EXPECT_EQ(enemy.speedX, 5.0);
        EXPECT_EQ(enemy.speedY, 10.0);
    }
}

TEST_F(SpawnEnemiesTest, TypeWithoutARowVisitsEverySlotAndPlacesNothing) {
    // Two unused draws for each of the 79 free slots after the clock reseed.
    Reseed(Now);
    for (int i = 0; i < 79 * 2; ++i) Rand();
    const uint32_t expected = RandomState();
    SpawnEnemies(5, TypeWithoutKind(), 100.0, 100.0, 5, 0);
    EXPECT_EQ(RandomState(), expected);
    EXPECT_EQ(ActiveEnemies(), 0);
}

TEST_F(SpawnEnemiesTest, FullTableTakesNoOneIn) {
    for (int i = 1; i < EnemyCount; ++i) PlaceStill(i, EnemySmallScrap, 100.0, 100.0);
    SpawnEnemies(4, EnemyKamikaze, 0.0, 0.0, 0, 0);
    for (int i = 1; i < EnemyCount; ++i) EXPECT_EQ(enemies[i].type, 13) << i;
}

TEST_F(SpawnEnemiesTest, CallsInTheSameMillisecondDrawAlike) {
    SpawnEnemies(1, EnemySchrauber, 0.0, 0.0, 0, 0);
    SpawnEnemies(1, EnemySchrauber, 0.0, 0.0, 0, 0);
    const Enemy& first = enemies[1];
    const Enemy& second = enemies[2];
    EXPECT_EQ(first.x, second.x);
    EXPECT_EQ(first.y, second.y);
    EXPECT_EQ(first.speedX, second.speedX);
    EXPECT_EQ(first.speedY, second.speedY);
}

// The types that choose their own place: Init's arguments from the draws
// that follow the call's reseed and the two unused draws of the slot.
struct SelfPlaced {
    int type;
    double x, y, speedX, speedY;
    int moveMode;
    int fireTimer;
};

SelfPlaced Expected(int type) {
    Reseed(Now);
    Rand();
    Rand();
    const auto draw = [](int n) { return Rand() % n; };
    switch (type) {
    case 2: {  // the first of its call; it has no fire timer
        const double x = 800 + draw(50);
        const double y = draw(600);
        return {2, x, y, 5.0, 10.0, 4, 0};
    }
    case 3: {
        const double y = draw(650);
        return {3, 800.0, y, 8.0, -3.0, 5, 5};
    }
    case 4: {
        const double x = 800 + 50 * (draw(5) + 1);
        const double y = draw(600);
        const double speedX = draw(6) + 2;
        const double speedY = -draw(4);
        return {4, x, y, speedX, speedY, 6, static_cast<int>(60 - 3.0 * speedX)};
    }
    default: {  // 5 and 6
        const double x = 800 + draw(50);
        const double y = draw(550);
        return {type, x, y, 8.0, 5.0, 6, type == 5 ? 18 : 40};
    }
    }
}

TEST_F(SpawnEnemiesTest, SelfPlacedTypesTakeTheirRowOfThePlacementTable) {
    for (int type : {2, 3, 4, 5, 6}) {
        for (Enemy& enemy : enemies) enemy.Kill();
        SpawnEnemies(1, type, 123.0, 45.0, 9, 9);
        const SelfPlaced want = Expected(type);
        const Enemy& enemy = enemies[1];
        SCOPED_TRACE(type);
        ASSERT_FALSE(enemy.inactive);
        EXPECT_EQ(enemy.x, want.x);
        EXPECT_EQ(enemy.y, want.y);
        EXPECT_EQ(enemy.speedX, want.speedX);
        EXPECT_EQ(enemy.speedY, want.speedY);
        EXPECT_EQ(enemy.moveMode, want.moveMode);
        EXPECT_EQ(enemy.canFire, type != 2);
        EXPECT_EQ(enemy.fireTimer, want.fireTimer);
    }
}

// Types that weave (mode 6) set up no generator of their own: the second of a
// wave draws on from where the first left off.
TEST_F(SpawnEnemiesTest, AWaveOfTwoSchrauberDrawsOnFromTheFirst) {
    SpawnEnemies(2, EnemySchrauber, 0.0, 0.0, 0, 0);
    Reseed(Now);
    for (int i = 1; i <= 2; ++i) {
        Rand();
        Rand();
        const double x = 800 + 50 * (Rand() % 5 + 1);
        const double y = Rand() % 600;
        const double speedX = Rand() % 6 + 2;
        const double speedY = -(Rand() % 4);
        SCOPED_TRACE(i);
        EXPECT_EQ(enemies[i].x, x);
        EXPECT_EQ(enemies[i].y, y);
        EXPECT_EQ(enemies[i].speedX, speedX);
        EXPECT_EQ(enemies[i].speedY, speedY);
    }
}

struct CallerPlaced {
    int type;
    double speedY;
    int moveMode;
    bool canFire;
    int fireTimer;  // the reload, for the types that fire
};

class CallerPlacedTypes : public SpawnEnemiesTest,
                          public testing::WithParamInterface<CallerPlaced> {};

// A wave gives (5, 0) as the speeds; type 9 takes the first for both and so
// flies diagonally from the start.
TEST_P(CallerPlacedTypes, TakePositionAndSpeedsFromTheWave) {
    const CallerPlaced& c = GetParam();
    SpawnEnemies(1, c.type, 800.0, 123.0, 5, 0);
    const Enemy& enemy = enemies[1];
    ASSERT_FALSE(enemy.inactive);
    EXPECT_EQ(enemy.x, 800.0);
    EXPECT_EQ(enemy.y, 123.0);
    EXPECT_EQ(enemy.speedX, 5.0);
    EXPECT_EQ(enemy.speedY, c.speedY);
    EXPECT_EQ(enemy.moveMode, c.moveMode);
    EXPECT_EQ(enemy.canFire, c.canFire);
    EXPECT_EQ(enemy.fireTimer, c.fireTimer);
}

INSTANTIATE_TEST_SUITE_P(
    Waves, CallerPlacedTypes,
    testing::Values(CallerPlaced{EnemyDrone, 0.0, MoveModeForwardOnly, false, 0},
                    CallerPlaced{EnemyGunship, 0.0, MoveModeStraight, true, 25},
                    CallerPlaced{EnemyRudized, 5.0, MoveModeWanderSmooth, true, 70},
                    CallerPlaced{EnemyRocket, 0.0, MoveModeHoming, false, 0}));

TEST_F(SpawnEnemiesTest, ScrapTakesThePlaceAndPicksSmallSpeeds) {
    SpawnEnemies(3, EnemySmallScrap, 300.0, 200.0, 9, 9);
    SpawnEnemies(3, EnemyLargeScrap, 300.0, 200.0, 9, 9);
    for (int i = 1; i <= 6; ++i) {
        const Enemy& piece = enemies[i];
        const double limit = piece.type == EnemySmallScrap ? 3.0 : 2.0;
        EXPECT_EQ(piece.x, 300.0);
        EXPECT_EQ(piece.y, 200.0);
        EXPECT_EQ(piece.moveMode, 1);
        EXPECT_GE(piece.speedX, -limit) << i;
        EXPECT_LT(piece.speedX, limit) << i;
        EXPECT_GE(piece.speedY, -limit) << i;
        EXPECT_LT(piece.speedY, limit) << i;
    }
}

// Pieces drawn at many clock readings, some of them with no speed at all:
// every one drifts off the field in time and frees its slot.
TEST_F(SpawnEnemiesTest, NoScrapHangsInPlaceForGood) {
    for (uint32_t now = 0; now < 200; ++now) {
        platform::host::SetTime(now);
        SpawnEnemies(1, now % 2 == 0 ? 13 : 14, 400.0, 300.0, 0, 0);
        Enemy& piece = enemies[1];
        for (int frame = 0; frame < 2000 && !piece.inactive; ++frame) piece.Move(0, 300, 0);
        ASSERT_TRUE(piece.inactive)
            << "drawn at " << now << " with speeds " << piece.speedX << ", " << piece.speedY;
    }
}

}  // namespace
