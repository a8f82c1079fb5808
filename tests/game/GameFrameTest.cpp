#include "GameWorld.h"
#include "game/GameFrame.h"
#include "game/GameState.h"
#include "platform/Host.h"
#include "game/Assets.h"
#include "shell/GlobalObjects.h"
#include "core/ShellState.h"

namespace {

constexpr uint32_t Start = 10000;

class GameFrameTest : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        platform::host::SetTime(Start);
        scriptTickTime = Start;   // no script tick unless a test lets time pass
    }

    // A player shot that Update moves on to (x, y) in the next frame.
    static Shot& PlayerShotArrivingAt(int x, int y) {
        shotTable.AddShot(x - 25, y, 25, 0, 1, 1);
        shotTable.fireCooldown = 0;
        return shotTable.slots[1];
    }
    static Shot& EnemyShotAt(int x, int y, int type) {
        shotTable.AddShot(x, y, 0, 0, 0, type);
        shotTable.fireCooldown = 0;
        return shotTable.slots[1];
    }
    static PowerUp& OpenPowerUpAt(int x, int y, int type) {
        PowerUp& powerUp = powerUps[0];
        powerUp.Spawn(x, y, 0, 0, type);
        powerUp.capsule = false;
        return powerUp;
    }
    // The ship's box is (x + 5, y + 5) - (x + 95, y + 50); Reset leaves it at (0, 300).
    static constexpr int ShipX = 0;
    static constexpr int ShipY = 300;
};

TEST_F(GameFrameTest, ShotThatDestroysAnEnemyFliesOnIntoTheNext) {
    zuduzov.weaponDamage = 35;   // 7 hit points against a Kamikaze's 5
    PlaceStill(1, 2, 400.0, 300.0);
    PlaceStill(2, 2, 420.0, 300.0);
    const Shot& shot = PlayerShotArrivingAt(410, 310);
    GameFrame();
    EXPECT_TRUE(enemies[1].inactive);
    EXPECT_TRUE(enemies[2].inactive);
    EXPECT_TRUE(shot.active);
    EXPECT_EQ(zuduzov.score, 2 * 2 * 30);
    EXPECT_EQ(Plays(SoundKamikaze), 2);
    EXPECT_EQ(ActiveExplosions(), 2);
}

TEST_F(GameFrameTest, EnemyAtZeroHitPointsSurvivesUntilTheNextHit) {
    PlaceStill(1, 2, 400.0, 300.0);   // 5 hit points; a shot takes 25 / 5
    const Shot& first = PlayerShotArrivingAt(410, 310);
    GameFrame();
    EXPECT_FALSE(enemies[1].inactive);
    EXPECT_EQ(enemies[1].hitPoints, 0);
    EXPECT_FALSE(first.active);   // a shot that only damages is spent
    EXPECT_EQ(zuduzov.score, 0);

    PlayerShotArrivingAt(410, 310);
    GameFrame();
    EXPECT_TRUE(enemies[1].inactive);
    EXPECT_EQ(zuduzov.score, 60);
}

TEST_F(GameFrameTest, LostShipIsOutOfPlay) {
    zuduzov.energy = 5;
    GameFrame();
    ASSERT_FALSE(zuduzov.alive);
    EXPECT_EQ(zuduzov.x, -200);
    EXPECT_EQ(zuduzov.lives, 8);
    EXPECT_EQ(zuduzov.respawnTimer, 35);
    EXPECT_EQ(Plays(SoundExplosion), 1);

    // An enemy right where the ship is parked never rams it.
    for (int i = 1; i < EnemyCount; ++i) enemies[i].Kill();   // the scrap it left
    PlaceStill(1, 3, -190.0, 290.0);
    zuduzov.hitFlash = false;
    GameFrame();
    EXPECT_FALSE(enemies[1].inactive);
    EXPECT_FALSE(zuduzov.hitFlash);
    EXPECT_EQ(zuduzov.lives, 8);
}

TEST_F(GameFrameTest, ARespawnCuttingAShakeShortLeavesTheScreenInPlace) {
    for (uint32_t now : {Start, Start + 25, Start + 50}) {
        platform::host::SetTime(now);
        shakeActive = 1;   // a mega bomb's shake still running
        shakeFrames = 40;
        zuduzov.alive = false;
        zuduzov.respawnTimer = 0;   // back in this frame
        GameFrame();
        ASSERT_TRUE(zuduzov.alive);
        GameFrame();
        EXPECT_EQ(shakeActive, 0);
        EXPECT_EQ(shakeX, 0) << now;
        EXPECT_EQ(shakeY, 0) << now;
    }
}

TEST_F(GameFrameTest, EnemyWithABoxAboveTheFieldNeverCollides) {
    zuduzov.y = 0;   // ship box from row 5; the enemy's box begins at row -4
    PlaceStill(1, 2, 50.0, -10.0);
    PlayerShotArrivingAt(55, 0);
    GameFrame();
    EXPECT_FALSE(enemies[1].inactive);
    EXPECT_EQ(enemies[1].hitPoints, 5);
    EXPECT_EQ(zuduzov.energy, 100);
}

TEST_F(GameFrameTest, LastLifeLostEndsTheGameInsideTheFrame) {
    UseSteps({NormalStep(), NormalStep()});
    scriptIndex = 1;
    zuduzov.lives = 1;
    zuduzov.energy = 5;
    GameFrame();
    EXPECT_EQ(zuduzov.lives, 0);
    EXPECT_EQ(showTitle, 1);
    EXPECT_EQ(scriptIndex, 0);
    EXPECT_EQ(shotTable.fireCooldown, 0);   // the rest of the frame ran on
}

TEST_F(GameFrameTest, TSkipsToTheNextTextStep) {
    UseSteps({NormalStep(), NormalStep(), NormalStep(), TextStep(8), NormalStep()});
    currentKeys.keyT = 1;
    GameFrame();
    EXPECT_EQ(scriptIndex, 3);
}

TEST_F(GameFrameTest, TStopsAtTheLastStep) {
    UseSteps({NormalStep(), NormalStep(), NormalStep()});
    currentKeys.keyT = 1;
    GameFrame();
    EXPECT_EQ(scriptIndex, 2);
}

struct ShotDamage {
    int shotType;
    int damage;
};

class EnemyShotDamage : public GameFrameTest, public testing::WithParamInterface<ShotDamage> {};

TEST_P(EnemyShotDamage, HitsTheShipUnlessTIsHeld) {
    const ShotDamage& c = GetParam();
    for (bool keyT : {false, true}) {
        zuduzov.energy = 100;
        zuduzov.hitFlash = false;
        currentKeys.keyT = keyT;
        const Shot& shot = EnemyShotAt(ShipX + 40, ShipY + 20, c.shotType);
        const int hitsBefore = Plays(SoundShipHit);
        GameFrame();
        EXPECT_EQ(zuduzov.energy, keyT ? 100 : 100 - c.damage) << "T " << keyT;
        EXPECT_TRUE(zuduzov.hitFlash);
        EXPECT_FALSE(shot.active);
        EXPECT_EQ(Plays(SoundShipHit), hitsBefore + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(ShotTypes, EnemyShotDamage,
                         testing::Values(ShotDamage{23, 10}, ShotDamage{121, 1},
                                         ShotDamage{1, 3}));

TEST_F(GameFrameTest, PFiresTheBombOnEveryFrameWithoutCharge) {
    zuduzov.megaCharge = 2;
    currentKeys.keyP = 1;
    for (int frame = 0; frame < 3; ++frame) {
        PlaceStill(1, 3, 500.0, 100.0);
        GameFrame();
        EXPECT_TRUE(enemies[1].inactive) << frame;
    }
    EXPECT_EQ(Plays(SoundMegaBomb), 3);
    EXPECT_EQ(zuduzov.megaCharge, 2);
}

TEST_F(GameFrameTest, SpaceOnATextStepSkipsTheRunOfItsText) {
    UseSteps({TextStep(5), TextStep(5), TextStep(8), TextStep(9), NormalStep()});
    currentKeys.space = 1;
    textAdvanceTime = Start - 500;   // the last advance was only 500 ms ago
    GameFrame();
    EXPECT_EQ(scriptIndex, 0);

    platform::host::AdvanceTime(600);
    scriptTickTime = Start + 600;
    GameFrame();
    EXPECT_EQ(scriptIndex, 2);
    EXPECT_EQ(Plays(SoundText), 1);
    EXPECT_EQ(lastTextSound, 5);

    platform::host::AdvanceTime(25);
    GameFrame();   // within 1000 ms of that advance
    EXPECT_EQ(scriptIndex, 2);
}

TEST_F(GameFrameTest, SpeedBoostPickUpRestartsARunningBoost) {
    zuduzov.speedBoost = true;
    zuduzov.boostTimer = 100;
    const PowerUp& boost = OpenPowerUpAt(ShipX + 40, ShipY + 10, 4);
    GameFrame();
    EXPECT_FALSE(boost.active);
    EXPECT_TRUE(zuduzov.speedBoost);
    EXPECT_EQ(zuduzov.boostTimer, 400);
    GameFrame();
    EXPECT_EQ(zuduzov.boostTimer, 399);
}

struct GunPickUp {
    int shotsBefore;
    int damageBefore;
    int shotsAfter;
    int weaponModeAfter;
    int damageAfter;
};

class GunPowerUp : public GameFrameTest, public testing::WithParamInterface<GunPickUp> {};

TEST_P(GunPowerUp, AddsAGunOrTheSideShotsAndRefillsTheHeat) {
    const GunPickUp& c = GetParam();
    zuduzov.shotsPerFire = c.shotsBefore;
    zuduzov.weaponDamage = c.damageBefore;
    zuduzov.heat = 40;
    OpenPowerUpAt(ShipX + 40, ShipY + 10, 1);
    GameFrame();
    EXPECT_EQ(zuduzov.shotsPerFire, c.shotsAfter);
    EXPECT_EQ(zuduzov.weaponMode, c.weaponModeAfter);
    EXPECT_EQ(zuduzov.weaponDamage, c.damageAfter);
    EXPECT_EQ(zuduzov.heat, 85);
}

INSTANTIATE_TEST_SUITE_P(Guns, GunPowerUp,
                         testing::Values(GunPickUp{1, 25, 2, 1, 35}, GunPickUp{3, 95, 3, 2, 105},
                                         GunPickUp{3, 105, 3, 2, 105}));

int EnemiesOfType(int type) {
    int count = 0;
    for (int i = 1; i < EnemyCount; ++i) count += !enemies[i].inactive && enemies[i].type == type;
    return count;
}

TEST_F(GameFrameTest, WavesKeepComingOnTheLastStep) {
    LevelRecord last = NormalStep();
    last.typeCount[8] = 2;
    UseSteps({NormalStep(), last});
    scriptIndex = 1;
    currentKeys.keyT = 1;   // keeps the ship whole against the waves' shots
    int waves = 0;
    for (int frame = 0; frame < 3 * 91; ++frame) {
        const int before = EnemiesOfType(8);
        platform::host::AdvanceTime(25);
        GameFrame();
        if (EnemiesOfType(8) == before + 2) waves += 1;
    }
    EXPECT_EQ(scriptIndex, 1);
    EXPECT_EQ(waves, 3);
}

TEST_F(GameFrameTest, ScriptTicksEveryTwoSeconds) {
    UseSteps({NormalStep(), NormalStep(), NormalStep()});
    platform::host::AdvanceTime(2000);
    GameFrame();
    EXPECT_EQ(scriptIndex, 0);
    platform::host::AdvanceTime(1);
    GameFrame();
    EXPECT_EQ(scriptIndex, 1);
}

TEST_F(GameFrameTest, VolleyCostsHeatAndSetsTheCoolDown) {
    zuduzov.heat = 85;
    zuduzov.shotsPerFire = 3;
    currentKeys.fire = 1;
    GameFrame();
    int shots = 0;
    for (const Shot& shot : shotTable.slots) shots += shot.active ? 1 : 0;
    EXPECT_EQ(shots, 3);
    EXPECT_EQ(zuduzov.heat, 76);
    EXPECT_EQ(shotTable.fireCooldown, 6);
    EXPECT_EQ(Plays(SoundLaser), 1);
    GameFrame();   // cooling down
    EXPECT_EQ(Plays(SoundLaser), 1);
}

}  // namespace
