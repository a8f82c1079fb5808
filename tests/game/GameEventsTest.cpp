/*
 * Exercises the mega bomb, the screen shake and the start and end of a game by calling their
 * functions directly, with no frame around them. A test first fills the shared tables, gameState
 * or the level file, makes the call, and then reads the same globals back. Sounds are checked
 * through play counts. Random results are predicted by seeding the generator and repeating the
 * draws.
 */
#include <cstdio>

#include "GameWorld.h"
#include "core/Random.h"
#include "game/Assets.h"
#include "game/GameEvents.h"
#include "game/GameState.h"
#include "platform/Host.h"
#include "shell/AllObjects.h"

namespace {

using GameEventsTest = GameWorld;

TEST_F(GameEventsTest, MegaBombDestroysEveryEnemyWithNineExplosionSounds) {
    // Slots 3, 6 ... 36 leave gaps, so the bomb must search past empty slots. Twelve enemies are
    // more than the nine explosion sounds expected, so the sounds stop short while all twelve
    // explosions appear.
    for (int i = 1; i <= 12; ++i) PlaceStill(i * 3, EnemyJaeger, 100.0 + 40 * i, 200.0);
    zuduzov.score = 70;
    MegaBomb();
    EXPECT_EQ(ActiveEnemies(), 0);
    EXPECT_EQ(Plays(SoundExplosion), 9);
    EXPECT_EQ(Plays(SoundMegaBomb), 1);
    EXPECT_EQ(ActiveExplosions(), 12);
    EXPECT_EQ(explosionTable.slots[1].type, 4);
    EXPECT_EQ(explosionTable.slots[1].x, 140 + 33 - 45);  // the first enemy's centre - 45
    EXPECT_EQ(zuduzov.score, 70);                         // no points
    EXPECT_EQ(gameState.shakeActive, 1);
    EXPECT_EQ(gameState.shakeFrames, 50);
}

// One enemy: its explosion 45 up and left of its centre, and its sparks with
// the first two draws after the world's seed of 1.
TEST_F(GameEventsTest, MegaBombPlacesTheExplosionAndSparksAtTheCentre) {
    PlaceStill(5, EnemyJaeger, 300.0, 200.0);  // 67 x 38: the centre is (333, 219)
    Reseed(1);
    // Repeats the bomb's draws in its own order, count before life. The second Reseed rewinds the
    // generator so that MegaBomb gets the same two numbers.
    const int extra = Rand() % 50;
    const int life = Rand() % 10 + 20;
    Reseed(1);
    MegaBomb();
    EXPECT_EQ(explosionTable.slots[1].x, 333 - 45);
    EXPECT_EQ(explosionTable.slots[1].y, 219 - 45);
    const ParticleSystem& ring = explosionEmitters[0];
    ASSERT_TRUE(ring.IsActive());
    EXPECT_EQ(ring.particles[0].x, 333);
    EXPECT_EQ(ring.particles[0].y, 219);
    EXPECT_EQ(ring.count, extra + 40);
    EXPECT_EQ(ring.lifeBase, life);
    ExpectNoPlayFlags();
}

TEST_F(GameEventsTest, MegaBombOnAnEmptyFieldStillSoundsAndShakes) {
    gameState.shakeActive = 1;
    gameState.shakeFrames = 7;  // a running shake starts again
    MegaBomb();
    EXPECT_EQ(Plays(SoundExplosion), 0);
    EXPECT_EQ(Plays(SoundMegaBomb), 1);
    EXPECT_EQ(ActiveExplosions(), 0);
    EXPECT_EQ(gameState.shakeActive, 1);
    EXPECT_EQ(gameState.shakeFrames, 50);
}

TEST_F(GameEventsTest, ShakeOffsetsStayWithinTheAmplitude) {
    gameState.shakeX = 3;
    gameState.shakeY = 3;
    // An amplitude of 1 leaves 0 as the one possible offset, which also puts a shifted screen
    // back. An amplitude of 10 gives the ten values -5 ... 4.
    ShakeScreen(1);
    EXPECT_EQ(gameState.shakeX, 0);
    EXPECT_EQ(gameState.shakeY, 0);
    for (int i = 0; i < 200; ++i) {
        ShakeScreen(10);
        EXPECT_GE(gameState.shakeX, -5);
        EXPECT_LE(gameState.shakeX, 4);
        EXPECT_GE(gameState.shakeY, -5);
        EXPECT_LE(gameState.shakeY, 4);
    }
}

TEST_F(GameEventsTest, EachNewGameReadsTheLevelFileAgain) {
    LevelRecord first = TextStep(3);
    UseSteps({first});
    ASSERT_TRUE(NewGame());
    EXPECT_EQ(level.recordCount, 1);
    EXPECT_EQ(level.records[0].text1, 3);
    EndGame();

    // Replaced between two games: steps kept from the first would still show one record with text
    // 3.
    WriteLevelFile("demolevel.qnl", {TextStep(4), NormalStep()});
    ASSERT_TRUE(NewGame());
    EXPECT_EQ(level.recordCount, 2);
    EXPECT_EQ(level.records[0].text1, 4);
}

TEST_F(GameEventsTest, NewGameClearsTheFieldAndResetsTheShip) {
    PlaceStill(5, EnemyJaeger, 300.0, 300.0);
    explosionTable.AddExplosion(10, 10, 1);
    shotTable.AddShot(100, 100, 25, 0, 1, 1);
    gameState.scriptIndex = 0;
    zuduzov.lives = 2;
    zuduzov.score = 90;
    ASSERT_TRUE(NewGame());
    EXPECT_EQ(ActiveEnemies(), 0);
    EXPECT_EQ(ActiveExplosions(), 0);
    EXPECT_TRUE(shotTable.slots[1].active);  // shots in flight stay
    EXPECT_EQ(zuduzov.lives, 9);
    EXPECT_EQ(zuduzov.score, 90);  // the score counts on
}

TEST_F(GameEventsTest, NoGameStartsWithoutAReadableLevel) {
    PlaceStill(5, EnemyJaeger, 300.0, 300.0);
    zuduzov.lives = 2;
    std::remove("demolevel.qnl");
    EXPECT_FALSE(NewGame());
    EXPECT_EQ(platform::host::MessageBoxes().size(), 1u);
    EXPECT_FALSE(enemies[5].inactive);  // nothing of the game was started
    EXPECT_EQ(zuduzov.lives, 2);

    // A level file without steps is refused just like a missing one.
    WriteLevelFile("demolevel.qnl", {});
    EXPECT_FALSE(NewGame());
}

TEST_F(GameEventsTest, EndGameGoesBackToTheFirstStep) {
    UseSteps({NormalStep(), NormalStep(), NormalStep()});
    // Starts away from step 0 so that the reset shows.
    gameState.scriptIndex = 2;
    EXPECT_TRUE(EndGame());
    EXPECT_EQ(gameState.scriptIndex, 0);
}

}  // namespace
