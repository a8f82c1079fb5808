// ResetGlobals against the globals' own definitions: a value the reset
// forgets, or puts back differently, shows here.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <tuple>

#include "core/ShellState.h"
#include "game/GameState.h"
#include "shell/GlobalObjects.h"

namespace {

// The plain globals as the program starts, read before main runs (they are
// constant-initialised, so they hold their defined values already).
auto PlainGlobals() {
    return std::make_tuple(scriptIndex, scriptTickTime, textAdvanceTime, lastTextSound, waveCounter,
                           shakeActive, shakeFrames, shakeX, shakeY, lifeBlink, lifeBlinkCountdown,
                           shipBox.left, shipBox.top, shipBox.right, shipBox.bottom, mainWindow,
                           showTitle, currentKeys.space, currentKeys.fire, fps, fpsFrames, fpsStart,
                           numberText[0], screenshotCount);
}
const auto atStart = PlainGlobals();

TEST(GlobalsReset, PutsEveryGlobalBackAsTheProgramStarts) {
    // What a game under way leaves behind.
    scriptIndex = 7, scriptTickTime = 9000, textAdvanceTime = 8000, lastTextSound = 12;
    waveCounter = 45, shakeActive = 1, shakeFrames = 30, shakeX = -3, shakeY = 2;
    lifeBlink = 1, lifeBlinkCountdown = 17, shipBox = {1, 2, 3, 4};
    mainWindow = reinterpret_cast<platform::WindowHandle>(uintptr_t{0x10});  // never used
    showTitle = 0, currentKeys.space = 1, currentKeys.fire = 1;
    fps = 40, fpsFrames = 12, fpsStart = 5000, screenshotCount = 3;
    std::strcpy(numberText, "1234");
    zuduzov.Reset();
    zuduzov.lives = 1, zuduzov.score = 990, zuduzov.megaCharge = 3;
    shotTable.AddShot(100, 100, 25, 0, ShotOwnerPlayer, ShotLaser);
    explosionTable.AddExplosion(10, 10, ExplosionLarge);
    explosionTable.Update();
    powerUps[4].Spawn(800, 200, -3, 0, PowerUpEnergy);
    enemies[5].Init(300.0, 200.0, 5.0, 0.0, EnemyJaeger, MoveModeSwoop, true, 5);
    enemies[5].wantsToFire = true;
    sparkEmitters[2].Init(&painter, {.life = 10, .count = 5});
    exhaustEmitters[0].Init(&painter, {.life = 10, .count = 5});

    ResetGlobals();

    EXPECT_EQ(PlainGlobals(), atStart);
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
    EXPECT_EQ(level.recordCount, 0);
}

}  // namespace
