// ResetGlobals against the globals' own definitions: a value the reset
// forgets, or puts back differently, shows here.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <tuple>

#include "core/ShellState.h"
#include "game/GameState.h"
#include "shell/AllObjects.h"

namespace {

// The plain globals as the program starts, read before main runs (they are
// constant-initialised, so they hold their defined values already).
auto PlainGlobals() {
    // make_tuple copies the values, so the snapshot stays as it was when the globals change; a
    // tuple of references would compare equal to itself. A new plain global is covered only once
    // it is listed here.
    return std::make_tuple(
        gameState.scriptIndex, gameState.scriptTickTime, gameState.textAdvanceTime,
        gameState.lastTextSound, gameState.waveCounter, gameState.shakeActive,
        gameState.shakeFrames, gameState.shakeX, gameState.shakeY, gameState.lifeBlink,
        gameState.lifeBlinkCountdown, shellState.mainWindow, shellState.showTitle,
        shellState.currentKeys.space, shellState.currentKeys.fire, shellState.fps,
        shellState.fpsFrames, shellState.fpsStart);
}
const auto atStart = PlainGlobals();

// Dirties the globals, resets them, then compares: plain values with the snapshot, objects with
// new ones or by their active flags. A value set here must differ from its start value, or a
// forgotten reset would go unnoticed.
TEST(GlobalsReset, PutsEveryGlobalBackAsTheProgramStarts) {
    // What a game under way leaves behind.
    gameState.scriptIndex = 7, gameState.scriptTickTime = 9000, gameState.textAdvanceTime = 8000,
    gameState.lastTextSound = 12;
    gameState.waveCounter = 45, gameState.shakeActive = 1, gameState.shakeFrames = 30,
    gameState.shakeX = -3, gameState.shakeY = 2;
    gameState.lifeBlink = 1, gameState.lifeBlinkCountdown = 17;
    shellState.mainWindow =
        reinterpret_cast<platform::WindowHandle>(uintptr_t{0x10});  // never used
    shellState.showTitle = 0, shellState.currentKeys.space = 1, shellState.currentKeys.fire = 1;
    shellState.fps = 40, shellState.fpsFrames = 12, shellState.fpsStart = 5000;
    zuduzov.Reset();
    zuduzov.lives = 1, zuduzov.score = 990, zuduzov.megaCharge = 3;
    shotTable.AddShot(100, 100, 25, 0, ShotOwnerPlayer, ShotLaser);
    explosionTable.AddExplosion(10, 10, ExplosionLarge);
    explosionTable.Update();
    powerUps[4].Spawn(800, 200, -3, 0, PowerUpEnergy);
    enemies[5].Init(300.0, 200.0, 5.0, 0.0, EnemyJaeger, MoveModeSwoop, true, 5);
    // Set by hand, so that the reset has to clear the flag as well as free the slot.
    enemies[5].wantsToFire = true;
    sparkEmitters[2].Init(&painter, {.life = 10, .count = 5});
    exhaustEmitters[0].Init(&painter, {.life = 10, .count = 5});

    ResetGlobals();

    // Tuples compare element by element; a differing position leads back to the field listed in
    // PlainGlobals.
    EXPECT_EQ(PlainGlobals(), atStart);
    // The expected values come from a default-constructed ship, so a changed member default needs
    // no edit here. The explosion delay below is checked the same way.
    const Zuduzov fresh;
    EXPECT_EQ(std::make_tuple(zuduzov.lives, zuduzov.score, zuduzov.megaCharge, zuduzov.y),
              std::make_tuple(fresh.lives, fresh.score, fresh.megaCharge, fresh.y));
    EXPECT_FALSE(shotTable.slots[1].active);
    EXPECT_EQ(shotTable.fireCooldown, 0);
    EXPECT_FALSE(explosionTable.slots[1].active);
    EXPECT_EQ(explosionTable.delay, ExplosionTable{}.delay);
    EXPECT_FALSE(powerUps[4].active);
    EXPECT_TRUE(enemies[5].inactive);
    EXPECT_FALSE(enemies[5].wantsToFire);
    EXPECT_FALSE(sparkEmitters[2].IsActive());
    EXPECT_FALSE(exhaustEmitters[0].IsActive());
    // The reset leaves no steps loaded, which is why GameWorld::SetUp calls UseSteps after it.
    EXPECT_EQ(level.recordCount, 0);
}

}  // namespace
