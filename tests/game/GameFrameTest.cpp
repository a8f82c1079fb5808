/*
 * Runs whole frames through GameFrame and checks what they leave in the shared tables for enemies,
 * shots, power-ups, explosions and particles, and in the ship's and the game's state. The clock is
 * set by hand, and a frame reseeds the random numbers from it, so a given time gives the same
 * frame again; tests of random ranges step the clock through many values. New objects are expected
 * in the first free slot, so a test that looks at a fixed slot must clear what earlier frames left
 * there. Several expectations also rest on the order inside a frame: shots and power-ups move
 * before new ones are added, and ramming is settled before shots hit.
 */
#include <algorithm>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "GameWorld.h"
#include "core/Random.h"
#include "core/ShellState.h"
#include "game/Assets.h"
#include "game/GameFrame.h"
#include "game/GameState.h"
#include "platform/Clock.h"
#include "platform/Host.h"
#include "shell/AllObjects.h"
#include "support/ParticleFields.h"

namespace {

// Well above 0, so that tests can set times before it: Start - 1001 is 8999, where a small
// unsigned value would wrap round.
constexpr uint32_t Start = 10000;

// Holds the clock at Start until a test moves it. The helpers put one object into the first slot
// of its table and return a reference to that slot, so the reference stays valid after the object
// is gone and can be asked whether it is still active.
class GameFrameTest : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        platform::host::SetTime(Start);
        gameState.scriptTickTime = Start;  // no script tick unless a test lets time pass
    }

    // A player shot that Update moves on to (x, y) in the next frame.
    static Shot& PlayerShotArrivingAt(int x, int y) {
        // Starts one step of 25 to the left, because the frame moves shots before it tests them
        // for hits: a shot wanted at 410 is added at 385.
        shotTable.AddShot(x - 25, y, 25, 0, 1, 1);
        // A test's own shot must not leave a cool-down that would hold back the ship's fire.
        shotTable.fireCooldown = 0;
        // Slot 1 is the first one used for shots. If an older shot is still active there, this
        // returns that one and not the shot just added.
        return shotTable.slots[1];
    }
    static Shot& EnemyShotAt(int x, int y, int type) {
        // With speed 0 the shot stays put, so the point given is also where it is tested.
        shotTable.AddShot(x, y, 0, 0, 0, type);
        shotTable.fireCooldown = 0;
        return shotTable.slots[1];
    }
    static PowerUp& OpenPowerUpAt(int x, int y, int type) {
        PowerUp& powerUp = powerUps[0];
        powerUp.Spawn(x, y, 0, 0, type);
        // Spawn leaves the power-up closed in its capsule. Clearing the flag opens it, so that the
        // ship picks it up instead of being hurt by it.
        powerUp.capsule = false;
        return powerUp;
    }
    // The ship's box is (x + 5, y + 5) - (x + 95, y + 50); Reset leaves it at (0, 300).
    static constexpr int ShipX = 0;
    static constexpr int ShipY = 300;
};

TEST_F(GameFrameTest, ShotThatDestroysAnEnemyFliesOnIntoTheNext) {
    zuduzov.weaponDamage = 35;  // 7 hit points against a Kamikaze's 5
    PlaceStill(1, EnemyKamikaze, 400.0, 300.0);
    // Only 20 to the right of the first, so that one position of the shot reaches both. The second
    // can fall in the same frame only if the shot is still active after the first kill.
    PlaceStill(2, EnemyKamikaze, 420.0, 300.0);
    const Shot& shot = PlayerShotArrivingAt(410, 310);
    GameFrame();
    EXPECT_TRUE(enemies[1].inactive);
    EXPECT_TRUE(enemies[2].inactive);
    EXPECT_TRUE(shot.active);
    // A kill pays the type number times 30, so two enemies of type 2 bring 60 each.
    EXPECT_EQ(zuduzov.score, 2 * 2 * 30);
    EXPECT_EQ(Plays(SoundKamikaze), 2);
    EXPECT_EQ(ActiveExplosions(), 2);
}

TEST_F(GameFrameTest, EnemyAtZeroHitPointsSurvivesUntilTheNextHit) {
    // The hit takes 5 - 25 / 5 = 0. An enemy is destroyed only below zero, so it takes the second
    // shot, which brings it to -5.
    PlaceStill(1, EnemyKamikaze, 400.0, 300.0);  // 5 hit points; a shot takes 25 / 5
    const Shot& first = PlayerShotArrivingAt(410, 310);
    GameFrame();
    EXPECT_FALSE(enemies[1].inactive);
    EXPECT_EQ(enemies[1].hitPoints, 0);
    EXPECT_FALSE(first.active);  // a shot that only damages is spent
    EXPECT_EQ(zuduzov.score, 0);

    PlayerShotArrivingAt(410, 310);
    GameFrame();
    EXPECT_TRUE(enemies[1].inactive);
    EXPECT_EQ(zuduzov.score, 60);
}

TEST_F(GameFrameTest, LostShipIsOutOfPlay) {
    // Below 10 the ship is lost, so this frame takes the life without any hit.
    zuduzov.energy = 5;
    GameFrame();
    ASSERT_FALSE(zuduzov.alive);
    EXPECT_EQ(zuduzov.x, -200);
    EXPECT_EQ(zuduzov.lives, 8);
    EXPECT_EQ(zuduzov.respawnTimer, 35);
    EXPECT_EQ(Plays(SoundExplosion), 1);

    // An enemy right where the ship is parked never rams it.
    for (int i = 1; i < EnemyCount; ++i) enemies[i].Kill();  // the scrap it left
    PlaceStill(1, EnemyJaeger, -190.0, 290.0);
    // Cleared so that a flash seen afterwards could come only from this frame.
    zuduzov.hitFlash = false;
    GameFrame();
    EXPECT_FALSE(enemies[1].inactive);
    EXPECT_FALSE(zuduzov.hitFlash);
    EXPECT_EQ(zuduzov.lives, 8);
}

TEST_F(GameFrameTest, ARespawnCuttingAShakeShortLeavesTheScreenInPlace) {
    // Three times give three seeds. With a single one, a shake that was still running could happen
    // to draw 0 for both offsets and go unnoticed.
    for (uint32_t now : {Start, Start + 25, Start + 50}) {
        platform::host::SetTime(now);
        gameState.shakeActive = 1;  // a mega bomb's shake still running
        gameState.shakeFrames = 40;
        zuduzov.alive = false;
        zuduzov.respawnTimer = 0;  // back in this frame
        GameFrame();
        ASSERT_TRUE(zuduzov.alive);
        // The offsets are read one frame after the respawn, when a shake that had not been stopped
        // would have moved the screen again.
        GameFrame();
        EXPECT_EQ(gameState.shakeActive, 0);
        EXPECT_EQ(gameState.shakeX, 0) << now;
        EXPECT_EQ(gameState.shakeY, 0) << now;
    }
}

// Both the ship and a shot overlap the enemy here, yet nothing happens: a box that begins at a
// negative row takes no part in collisions. At y -10 it begins 6 lower, at -4.
TEST_F(GameFrameTest, EnemyWithABoxAboveTheFieldNeverCollides) {
    zuduzov.y = 0;  // ship box from row 5; the enemy's box begins at row -4
    PlaceStill(1, EnemyKamikaze, 50.0, -10.0);
    PlayerShotArrivingAt(55, 0);
    GameFrame();
    EXPECT_FALSE(enemies[1].inactive);
    EXPECT_EQ(enemies[1].hitPoints, 5);
    EXPECT_EQ(zuduzov.energy, 100);
}

TEST_F(GameFrameTest, LastLifeLostEndsTheGameInsideTheFrame) {
    UseSteps({NormalStep(), NormalStep()});
    // Starts on the second step so that the return to step 0 can be told from a script that never
    // moved.
    gameState.scriptIndex = 1;
    zuduzov.lives = 1;
    zuduzov.energy = 5;
    GameFrame();
    EXPECT_EQ(zuduzov.lives, 0);
    EXPECT_EQ(shellState.showTitle, 1);
    EXPECT_EQ(gameState.scriptIndex, 0);
    EXPECT_EQ(gameState.waveCounter, 1);  // the rest of the frame ran on, down to the waves
}

TEST_F(GameFrameTest, TSkipsToTheNextTextStep) {
    UseSteps({NormalStep(), NormalStep(), NormalStep(), TextStep(8), NormalStep()});
    shellState.currentKeys.keyT = 1;
    // One frame passes over steps 1 and 2 and stops on the text step itself, not behind it.
    GameFrame();
    EXPECT_EQ(gameState.scriptIndex, 3);
}

// Without a text step ahead, the skip ends on the last valid index, 2 of three steps, and never
// runs past the table.
TEST_F(GameFrameTest, TStopsAtTheLastStep) {
    UseSteps({NormalStep(), NormalStep(), NormalStep()});
    shellState.currentKeys.keyT = 1;
    GameFrame();
    EXPECT_EQ(gameState.scriptIndex, 2);
}

struct ShotDamage {
    int shotType;
    int damage;
};

class EnemyShotDamage : public GameFrameTest, public testing::WithParamInterface<ShotDamage> {};

// T saves the energy and nothing else: the flash, the sound and the spent shot are the same in
// both rounds.
TEST_P(EnemyShotDamage, HitsTheShipUnlessTIsHeld) {
    const ShotDamage& c = GetParam();
    for (bool keyT : {false, true}) {
        zuduzov.energy = 100;
        zuduzov.hitFlash = false;
        shellState.currentKeys.keyT = keyT;
        const Shot& shot = EnemyShotAt(ShipX + 40, ShipY + 20, c.shotType);
        // Play counts add up over both rounds, so the hit is measured as a difference.
        const int hitsBefore = Plays(SoundShipHit);
        GameFrame();
        EXPECT_EQ(zuduzov.energy, keyT ? 100 : 100 - c.damage) << "T " << keyT;
        EXPECT_TRUE(zuduzov.hitFlash);
        EXPECT_FALSE(shot.active);
        EXPECT_EQ(Plays(SoundShipHit), hitsBefore + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(ShotTypes, EnemyShotDamage,
                         testing::Values(ShotDamage{23, 10}, ShotDamage{121, 1}, ShotDamage{1, 3}));

TEST_F(GameFrameTest, PFiresTheBombOnEveryFrameWithoutCharge) {
    // The charge must stay at 2: the key neither asks for it nor uses it up.
    zuduzov.megaCharge = 2;
    shellState.currentKeys.keyP = 1;
    for (int frame = 0; frame < 3; ++frame) {
        // A fresh enemy for each frame shows that holding the key sets the bomb off again and
        // again, not just when it is first pressed.
        PlaceStill(1, EnemyJaeger, 500.0, 100.0);
        GameFrame();
        EXPECT_TRUE(enemies[1].inactive) << frame;
    }
    EXPECT_EQ(Plays(SoundMegaBomb), 3);
    EXPECT_EQ(zuduzov.megaCharge, 2);
}

TEST_F(GameFrameTest, SpaceOnATextStepSkipsTheRunOfItsText) {
    // The first two steps share text 5, so one advance goes from index 0 straight to 2.
    UseSteps({TextStep(5), TextStep(5), TextStep(8), TextStep(9), NormalStep()});
    shellState.currentKeys.space = 1;
    gameState.textAdvanceTime = Start - 500;  // the last advance was only 500 ms ago
    GameFrame();
    EXPECT_EQ(gameState.scriptIndex, 0);

    platform::host::AdvanceTime(600);
    // Now 1100 ms have passed since the last advance. The script's own time moves along, so that
    // the step can change only because of the space key.
    gameState.scriptTickTime = Start + 600;
    GameFrame();
    EXPECT_EQ(gameState.scriptIndex, 2);
    EXPECT_EQ(Plays(SoundText), 1);
    // The text remembered is the one just left, 5, not the 8 now showing.
    EXPECT_EQ(gameState.lastTextSound, 5);

    platform::host::AdvanceTime(25);
    GameFrame();  // within 1000 ms of that advance
    EXPECT_EQ(gameState.scriptIndex, 2);
}

TEST_F(GameFrameTest, SpeedBoostPickUpRestartsARunningBoost) {
    zuduzov.speedBoost = true;
    zuduzov.boostTimer = 100;
    const PowerUp& boost = OpenPowerUpAt(ShipX + 40, ShipY + 10, 4);
    GameFrame();
    EXPECT_FALSE(boost.active);
    EXPECT_TRUE(zuduzov.speedBoost);
    // The timer is set to 400, not raised from 100 to 500. The frame of the pick-up takes nothing
    // off; the next one is the first to count down.
    EXPECT_EQ(zuduzov.boostTimer, 400);
    GameFrame();
    EXPECT_EQ(zuduzov.boostTimer, 399);
}

// The ship's guns before a gun is picked up, and what they must be after it.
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
    zuduzov.energy = 40;
    OpenPowerUpAt(ShipX + 40, ShipY + 10, 1);
    GameFrame();
    EXPECT_EQ(zuduzov.energy, 40);  // a gun is not energy
    EXPECT_EQ(zuduzov.shotsPerFire, c.shotsAfter);
    EXPECT_EQ(zuduzov.weaponMode, c.weaponModeAfter);
    EXPECT_EQ(zuduzov.weaponDamage, c.damageAfter);
    EXPECT_EQ(zuduzov.heat, 85);
}

// Below three shots the pick-up adds a shot and the mode stays 1; at three it turns on mode 2
// instead. Damage grows by 10 while it is below 100, so 95 may pass the limit and reach 105, but
// 100 and 105 stay as they are.
INSTANTIATE_TEST_SUITE_P(Guns, GunPowerUp,
                         testing::Values(GunPickUp{1, 25, 2, 1, 35}, GunPickUp{2, 35, 3, 1, 45},
                                         GunPickUp{3, 95, 3, 2, 105}, GunPickUp{3, 100, 3, 2, 100},
                                         GunPickUp{3, 105, 3, 2, 105}));

int EnemiesOfType(int type) {
    int count = 0;
    // Counting begins at slot 1, as placing does. The combined condition adds 1 for a match and 0
    // otherwise.
    for (int i = 1; i < EnemyCount; ++i) count += !enemies[i].inactive && enemies[i].type == type;
    return count;
}

TEST_F(GameFrameTest, WavesKeepComingOnTheLastStep) {
    LevelRecord last = NormalStep();
    last.typeCount[8] = 2;
    UseSteps({NormalStep(), last});
    gameState.scriptIndex = 1;
    shellState.currentKeys.keyT = 1;  // keeps the ship whole against the waves' shots
    int waves = 0;
    // Three waves of 91 frames. At 25 ms a frame, 6825 ms pass, enough for several script ticks,
    // and still the index must stay on the last step while waves keep coming.
    for (int frame = 0; frame < 3 * 91; ++frame) {
        const int before = EnemiesOfType(8);
        platform::host::AdvanceTime(25);
        GameFrame();
        // A wave is recognised by both its enemies appearing within one frame, so enemies that
        // leave the field between waves do not upset the count.
        if (EnemiesOfType(8) == before + 2) waves += 1;
    }
    EXPECT_EQ(gameState.scriptIndex, 1);
    EXPECT_EQ(waves, 3);
}

TEST_F(GameFrameTest, ScriptTicksEveryTwoSeconds) {
    UseSteps({NormalStep(), NormalStep(), NormalStep()});
    // Exactly 2000 ms is not yet enough: the step changes once more than that has passed, here at
    // 2001.
    platform::host::AdvanceTime(2000);
    GameFrame();
    EXPECT_EQ(gameState.scriptIndex, 0);
    platform::host::AdvanceTime(1);
    GameFrame();
    EXPECT_EQ(gameState.scriptIndex, 1);
}

TEST_F(GameFrameTest, VolleyCostsHeatAndSetsTheCoolDown) {
    zuduzov.heat = 85;
    zuduzov.shotsPerFire = 3;
    shellState.currentKeys.fire = 1;
    GameFrame();
    int shots = 0;
    for (const Shot& shot : shotTable.slots) shots += shot.active ? 1 : 0;
    EXPECT_EQ(shots, 3);
    // The three shots cost 10 heat together, and the frame gives 1 back: 85 - 10 + 1 = 76. The
    // volley also makes one sound, not three.
    EXPECT_EQ(zuduzov.heat, 76);
    EXPECT_EQ(shotTable.fireCooldown, 6);
    EXPECT_EQ(Plays(SoundLaser), 1);
    GameFrame();  // cooling down
    EXPECT_EQ(Plays(SoundLaser), 1);
}

// Explosions of one type now on the table.
int ExplosionsOfType(int type) {
    int count = 0;
    for (const ExplosionSlot& slot : explosionTable.slots)
        count += slot.active && slot.type == type;
    return count;
}

// What an enemy leaves when it rams the ship or is shot down: damage to the
// ship, one explosion of a size at its centre less a distance, scrap, sounds
// and explosion sparks (a ring of 40 + R(sparkRange) particles living
// 20 ... 29 updates).
struct Reaction {
    int type;
    int damage;  // to the ship when it rams, without T
    int explosionType;
    int distance;   // the explosion's corner: centre - distance, both ways
    int scrapType;  // 0 for none
    // Both bounds are included, and both must turn up over the runs.
    int fewestScrap, mostScrap;
    int sparkRange;
    std::vector<std::pair<int, int>> sounds;  // record, plays
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter, which
// otherwise would be printed as raw bytes.
void PrintTo(const Reaction& c, std::ostream* out) { *out << "type " << c.type; }

// Runs one reaction per clock value and checks what each left; the random
// parts must cover exactly their ranges over all the runs.
class Reactions : public GameFrameTest {
protected:
    // With ram the enemy is placed on the ship, otherwise a shot is sent to its centre; the same
    // Reaction then describes what must be left. Fixed parts are checked in each run, while random
    // ones are collected in sets and judged at the end.
    void Check(const Reaction& c, bool ram, bool keyT) {
        std::set<int> scrapCounts, sparkCounts, sparkLives;
        for (int run = 0; run < 1000; ++run) {
            // Removes what the run before left. Without this the new explosion would not be in
            // slot 1, nor the sparks in emitter 0, and old scrap would be counted again.
            for (int i = 1; i < EnemyCount; ++i) enemies[i].Kill();
            for (ParticleSystem& emitter : explosionEmitters) emitter.Reset();
            for (ParticleSystem& emitter : sparkEmitters) emitter.Reset();
            for (Shot& shot : shotTable.slots) shot.active = false;
            for (PowerUp& powerUp : powerUps) powerUp.active = false;
            explosionTable.Clear();
            for (PlayCounter& counter : counters) counter.plays = 0;
            zuduzov.energy = 100;
            zuduzov.score = 0;
            shellState.currentKeys.keyT = keyT;
            // A different time for each run gives a different seed. The script's time follows it,
            // so that no step change gets in the way.
            platform::host::SetTime(Start + 7 * run);
            gameState.scriptTickTime = Start + 7 * run;
            // The last slot, so that the scrap lands in slots already tested.
            const double x = ram ? ShipX + 40 : 400.0, y = ram ? ShipY + 10 : 300.0;
            PlaceStill(EnemyCount - 1, c.type, x, y);
            const Enemy& enemy = enemies[EnemyCount - 1];
            // Read before the frame, while the enemy is still in place, since the centre is worked
            // out from these values afterwards.
            const int width = enemy.width, height = enemy.height;
            if (!ram) {
                zuduzov.weaponDamage = 1000;  // down at the first hit
                PlayerShotArrivingAt(static_cast<int>(x + width / 2),
                                     static_cast<int>(y + height / 2));
            }
            GameFrame();
            ASSERT_TRUE(enemy.inactive);
            EXPECT_EQ(zuduzov.energy, ram && !keyT ? 100 - c.damage : 100);
            // Ramming earns nothing. A kill by a shot pays by type, so type 6 brings 180.
            EXPECT_EQ(zuduzov.score, ram ? 0 : c.type * 30);
            ASSERT_EQ(ActiveExplosions(), 1);
            const ExplosionSlot& explosion = explosionTable.slots[1];
            EXPECT_EQ(explosion.type, c.explosionType);
            // The half width is an integer division: for a ramming enemy 67 wide and a distance of
            // 37, the corner is 40 + 33 - 37 = 36.
            EXPECT_EQ(explosion.x, static_cast<int>(x + width / 2 - c.distance));
            EXPECT_EQ(explosion.y, static_cast<int>(y + height / 2 - c.distance));
            for (const auto& [record, plays] : c.sounds)
                EXPECT_EQ(Plays(record), plays) << "sound " << record;
            const int scrap = c.scrapType ? EnemiesOfType(c.scrapType) : 0;
            // Whatever is still active must be scrap of the expected type, so a stray enemy of
            // another kind fails here.
            ASSERT_EQ(ActiveEnemies(), scrap);
            scrapCounts.insert(scrap);
            const ParticleSystem& ring = explosionEmitters[0];
            ASSERT_TRUE(ring.IsActive());
            EXPECT_EQ(ring.particles[0].x, static_cast<int>(x + width / 2));
            EXPECT_EQ(ring.particles[0].y, static_cast<int>(y + height / 2));
            sparkCounts.insert(ring.count);
            sparkLives.insert(ring.lifeBase);
        }
        EXPECT_EQ(*scrapCounts.begin(), c.fewestScrap);
        EXPECT_EQ(*scrapCounts.rbegin(), c.mostScrap);
        // With both ends already fixed, the size shows that no value between them was missed: 2
        // ... 4 needs three different counts. Where there is no scrap, the set holds just 0 and
        // its size is 1.
        EXPECT_EQ(static_cast<int>(scrapCounts.size()), c.mostScrap - c.fewestScrap + 1);
        EXPECT_EQ(*sparkCounts.begin(), 40);
        // The range is exclusive at the top: with a sparkRange of 30 the counts run from 40 to 69.
        EXPECT_EQ(*sparkCounts.rbegin(), 40 + c.sparkRange - 1);
        EXPECT_EQ(*sparkLives.begin(), 20);
        EXPECT_EQ(*sparkLives.rbegin(), 29);
        ExpectNoPlayFlags();
    }
};

class RammingEnemy : public Reactions, public testing::WithParamInterface<Reaction> {};

// The same Reaction is checked with and without T, so the key may change the ship's energy but not
// the explosion, the scrap or the sounds.
TEST_P(RammingEnemy, DamagesTheShipUnlessTIsHeldAndLeavesItsScrap) {
    for (bool keyT : {false, true}) {
        SCOPED_TRACE(keyT ? "T held" : "no T");
        Check(GetParam(), true, keyT);
    }
}

// A count of 0 is a check too: the sound must not play at all.
const std::vector<std::pair<int, int>> kamikazeRam = {
    {SoundKamikaze, 1}, {SoundShipHit, 1}, {SoundExplosion, 0}};
const std::vector<std::pair<int, int>> explosionRam = {
    {SoundExplosion, 1}, {SoundKamikaze, 0}, {SoundShipHit, 0}};

// Large enemies break into type 14, which breaks into type 13, which leaves nothing, so the chain
// of scrap ends. The two scrap types cost the ship 1 energy, the others 5.
INSTANTIATE_TEST_SUITE_P(Types, RammingEnemy,
                         testing::Values(Reaction{2, 5, 1, 15, 0, 0, 0, 30, kamikazeRam},
                                         Reaction{7, 5, 1, 15, 0, 0, 0, 30, kamikazeRam},
                                         Reaction{3, 5, 4, 37, 13, 2, 4, 50, explosionRam},
                                         Reaction{4, 5, 4, 37, 13, 2, 4, 50, explosionRam},
                                         Reaction{6, 5, 5, 75, 14, 1, 5, 50, explosionRam},
                                         Reaction{8, 5, 5, 75, 14, 1, 5, 50, explosionRam},
                                         Reaction{9, 5, 5, 75, 14, 1, 5, 50, explosionRam},
                                         Reaction{10, 5, 1, 15, 0, 0, 0, 50, explosionRam},
                                         Reaction{13, 1, 1, 15, 0, 0, 0, 50, explosionRam},
                                         Reaction{14, 1, 4, 37, 13, 2, 4, 50, explosionRam}));

class ShotDownEnemy : public Reactions, public testing::WithParamInterface<Reaction> {};

// No ramming takes place, so the damage column is not used and stands at 0 in the table below.
TEST_P(ShotDownEnemy, LeavesItsExplosionScrapAndSounds) { Check(GetParam(), false, false); }

const std::vector<std::pair<int, int>> kamikazeDown = {
    {SoundKamikaze, 1}, {SoundExplosion, 0}, {SoundShipHit, 0}};
const std::vector<std::pair<int, int>> craftDown = {{SoundExplosion, 2}, {SoundShipHit, 0}};
const std::vector<std::pair<int, int>> smallDown = {{SoundShipHit, 1}, {SoundExplosion, 1}};
const std::vector<std::pair<int, int>> otherDown = {{SoundExplosion, 1}, {SoundShipHit, 0}};

// Being shot down differs from ramming: types 6, 8 and 9 leave 2 ... 4 pieces here, not 1 ... 5,
// and play the explosion sound twice, and the sparks vary by 30 for all types listed.
INSTANTIATE_TEST_SUITE_P(Types, ShotDownEnemy,
                         testing::Values(Reaction{2, 0, 1, 15, 0, 0, 0, 30, kamikazeDown},
                                         Reaction{3, 0, 4, 37, 13, 2, 4, 30, otherDown},
                                         Reaction{6, 0, 5, 75, 14, 2, 4, 30, craftDown},
                                         Reaction{8, 0, 5, 75, 14, 2, 4, 30, craftDown},
                                         Reaction{9, 0, 5, 75, 14, 2, 4, 30, craftDown},
                                         Reaction{10, 0, 1, 15, 0, 0, 0, 30, smallDown},
                                         Reaction{13, 0, 1, 15, 0, 0, 0, 30, smallDown},
                                         Reaction{14, 0, 4, 37, 13, 2, 4, 30, otherDown}));

// Columns 5 ... 15 belong to both boxes, so it is the negative left edge alone that keeps them
// from colliding.
TEST_F(GameFrameTest, EnemyWithABoxLeftOfTheFieldNeverRamsTheShip) {
    PlaceStill(1, EnemyKamikaze, -10.0,
               ShipY + 10.0);  // box from column -4 to 15, the ship's from 5
    GameFrame();
    EXPECT_FALSE(enemies[1].inactive);
    EXPECT_EQ(zuduzov.energy, 100);
}

TEST_F(GameFrameTest, ClosedCapsuleHurtsTheShipAndAShotOpensIt) {
    for (bool keyT : {false, true}) {
        zuduzov.energy = 100;
        shellState.currentKeys.keyT = keyT;
        PowerUp& capsule = powerUps[0];
        capsule.Spawn(ShipX + 40, ShipY + 10, 0, 0, 2);
        GameFrame();
        EXPECT_FALSE(capsule.active);
        // The capsule is used up in both rounds; T spares just the 5 energy.
        EXPECT_EQ(zuduzov.energy, keyT ? 100 : 95) << "T " << keyT;
        EXPECT_EQ(ExplosionsOfType(1), 1);
        EXPECT_EQ(explosionTable.slots[1].x, ShipX + 40 - 12);
        EXPECT_EQ(explosionTable.slots[1].y, ShipY + 10 - 12);
        // Empties slot 1 for the next round, whose explosion is looked for there as well.
        explosionTable.Clear();
    }

    PowerUp& capsule = powerUps[1];
    capsule.Spawn(500, 100, 0, 0, 3);
    const Shot& shot = PlayerShotArrivingAt(500, 110);
    GameFrame();
    // Opening changes the capsule flag and leaves the power-up active at its place. Its effect
    // comes only when the ship picks it up, so the charge is still 0 below.
    EXPECT_TRUE(capsule.active);
    EXPECT_FALSE(capsule.capsule);
    EXPECT_FALSE(shot.active);  // the opening shot is spent
    EXPECT_EQ(ExplosionsOfType(1), 1);
    EXPECT_EQ(explosionTable.slots[1].x, 500 - 12);
    EXPECT_EQ(explosionTable.slots[1].y, 100 - 12);
    EXPECT_EQ(zuduzov.megaCharge, 0);
}

TEST_F(GameFrameTest, EnergyPickUpRefillsAndNothingIsPickedUpOnATextStep) {
    zuduzov.energy = 40;
    const PowerUp& energy = OpenPowerUpAt(ShipX + 40, ShipY + 10, 2);
    GameFrame();
    EXPECT_FALSE(energy.active);
    EXPECT_EQ(zuduzov.energy, 100);

    UseSteps({TextStep(5), TextStep(5)});
    zuduzov.energy = 40;
    // The pick-up above freed slot 0 and the helper fills it again, so energy and charge now refer
    // to the same object.
    const PowerUp& charge = OpenPowerUpAt(ShipX + 40, ShipY + 10, 3);
    PowerUp& capsule = powerUps[1];
    // A closed capsule on the ship would cost 5 energy on a normal step. Here it must neither hurt
    // nor vanish.
    capsule.Spawn(ShipX + 50, ShipY + 10, 0, 0, 2);
    GameFrame();
    EXPECT_TRUE(charge.active);
    EXPECT_TRUE(capsule.active);
    EXPECT_EQ(zuduzov.megaCharge, 0);
    EXPECT_EQ(zuduzov.energy, 41);  // only the text step's refill
}

TEST_F(GameFrameTest, TextStepsRefillTheEnergyByOneUpToAHundred) {
    UseSteps({TextStep(5), TextStep(5)});
    // The pairs approach the limit from below and then start on it: 99 may still gain one, 100 may
    // not.
    for (const auto& [before, after] :
         {std::pair{50, 51}, std::pair{99, 100}, std::pair{100, 100}}) {
        zuduzov.energy = before;
        GameFrame();
        EXPECT_EQ(zuduzov.energy, after) << before;
    }
}

TEST_F(GameFrameTest, TheShipComesBackAtTenTwoEightyWithFullEnergy) {
    zuduzov.energy = 5;
    GameFrame();
    ASSERT_FALSE(zuduzov.alive);
    // The loss set the timer to 35. These frames wear it down to 0 with the ship still away, and
    // the frame after them, which finds it at 0, brings the ship back.
    for (int frame = 0; frame < 35; ++frame) {
        for (int i = 1; i < EnemyCount; ++i) enemies[i].Kill();  // its scrap
        GameFrame();
        ASSERT_FALSE(zuduzov.alive) << frame;
    }
    gameState.shakeActive = 1;  // a shake still running, as a mega bomb's would
    gameState.shakeFrames = 30;
    GameFrame();
    EXPECT_TRUE(zuduzov.alive);
    EXPECT_EQ(zuduzov.x, 10);
    EXPECT_EQ(zuduzov.y, 280);
    EXPECT_EQ(zuduzov.energy, 100);
    EXPECT_FALSE(gameState.shakeActive);
}

TEST_F(GameFrameTest, SideShotsFlyUpAndDownBesideTheVolley) {
    zuduzov.weaponMode = 2;
    zuduzov.shotsPerFire = 1;
    shellState.currentKeys.fire = 1;
    GameFrame();
    // Added, then moved once by the table's update.
    struct Expected {
        int type, x, y, dx, dy;
    };
    // The ship is at (0, 300). The main shot is added at (40, 317) and moves to (65, 317); the
    // falling one goes from (0, 318) to (-2, 343), the rising one from (0, 260) to (-2, 235).
    const Expected expected[] = {{1, 40 + 25, ShipY + 17, 25, 0},
                                 {123, -2, ShipY + 18 + 25, -2, 25},
                                 {31, -2, ShipY - 40 - 25, -2, -25}};
    for (int i = 0; i < 3; ++i) {
        const Shot& shot = shotTable.slots[i + 1];
        const Expected& e = expected[i];
        SCOPED_TRACE(e.type);
        EXPECT_TRUE(shot.active);
        EXPECT_EQ(shot.owner, 1);
        EXPECT_EQ(shot.type, e.type);
        EXPECT_EQ(shot.x, e.x);
        EXPECT_EQ(shot.y, e.y);
        EXPECT_EQ(shot.dx, e.dx);
        EXPECT_EQ(shot.dy, e.dy);
    }
    // One main shot and two side shots fill slots 1 to 3, and nothing more is fired.
    EXPECT_FALSE(shotTable.slots[4].active);
}

TEST_F(GameFrameTest, SpaceWaitsMoreThanASecondAfterTheLastAdvance) {
    UseSteps({TextStep(5), TextStep(8), TextStep(9), NormalStep()});
    shellState.currentKeys.space = 1;
    for (const auto& [since, index] : {std::pair{1000, 0}, std::pair{1001, 1}}) {
        // Back to the first step for each pair, as the second one moves the script on.
        gameState.scriptIndex = 0;
        gameState.textAdvanceTime = Start - since;
        GameFrame();
        EXPECT_EQ(gameState.scriptIndex, index) << since << " ms";
    }
}

// What one enemy type fires: the shot's type, its horizontal speed, negative for leftwards, and
// the sound played.
struct EnemyShot {
    int enemyType;
    int shotType;
    int dx;
    int sound;
};

void PrintTo(const EnemyShot& c, std::ostream* out) { *out << "type " << c.enemyType; }

class EnemyFire : public GameFrameTest, public testing::WithParamInterface<EnemyShot> {};

TEST_P(EnemyFire, EachTypeFiresItsShot) {
    const EnemyShot& c = GetParam();
    PlaceStill(1, c.enemyType, 500.0, 200.0);
    // Raised by hand, so the test need not wait for the enemy to decide. The frame must clear the
    // flag again, or the enemy would fire in each one that follows.
    enemies[1].wantsToFire = true;
    GameFrame();
    const Shot& shot = shotTable.slots[1];
    ASSERT_TRUE(shot.active);
    EXPECT_EQ(shot.owner, 0);
    EXPECT_EQ(shot.type, c.shotType);
    EXPECT_EQ(shot.dx, c.dx);
    EXPECT_EQ(shot.x, 500);  // the shots moved before the enemies acted
    // The shot leaves at the enemy's left edge, half way down its height.
    EXPECT_EQ(shot.y, 200 + enemies[1].height / 2);
    EXPECT_EQ(Plays(c.sound), 1);
    EXPECT_FALSE(enemies[1].wantsToFire);
}

INSTANTIATE_TEST_SUITE_P(Types, EnemyFire,
                         testing::Values(EnemyShot{3, 121, -25, SoundJaegerShot},
                                         EnemyShot{4, 23, -15, SoundEnemyShot},
                                         EnemyShot{5, 1, -15, SoundEnemyShot}));

// A type-7 enemy takes its direction from whatever it touches, times one of
// the ten contact factors, and the other's speed plus up to 9.
TEST_F(GameFrameTest, TypeSevenTakesDirectionAndSpeedFromWhatItTouches) {
    // Compared exactly although they are doubles: the touched enemy's direction is 1 or -1, and
    // multiplying by that changes no digit of a factor.
    const std::set<double> factors = {0.12, 0.32, 0.5, 0.94, 1.21, 0.64, 1.32, 0.45, 0.35, 0.65};
    std::set<double> seen, seenY;
    std::set<int> speedsY;
    PlaceStill(2, EnemyDrone, 500.0, 100.0);
    PlaceStill(3, EnemyJaeger, 490.0, 95.0);
    for (int frame = 0; frame < 300; ++frame) {
        // Set again before each frame, because the frame may change the enemy's movement. Opposite
        // signs for x and y show that each axis takes its own direction.
        enemies[3].dirX = 1.0;
        enemies[3].dirY = -1.0;
        enemies[3].speedX = 100.0;
        enemies[3].speedY = 50.0;
        enemies[3].wantsToFire = false;
        platform::host::AdvanceTime(25);
        gameState.scriptTickTime = platform::TimeGetTime();
        GameFrame();
        ASSERT_FALSE(enemies[2].inactive);
        seen.insert(enemies[2].dirX);
        seenY.insert(-enemies[2].dirY);
        speedsY.insert(static_cast<int>(enemies[2].speedY));
        EXPECT_GE(enemies[2].speedX, 100.0);
        EXPECT_LE(enemies[2].speedX, 109.0);
        EXPECT_GE(enemies[2].speedY, 50.0);
        EXPECT_LE(enemies[2].speedY, 59.0);
    }
    EXPECT_EQ(seen, factors);
    EXPECT_EQ(seenY, factors);
    // All ten additions 0 ... 9 must have come up, not just values within the range.
    EXPECT_EQ(speedsY.size(), 10u);

    // Alone it touches only itself: that is what sets it moving.
    enemies[3].Kill();
    // From a standstill the enemy's own speed adds nothing, so the result is the bare addition of
    // 0 ... 9.
    enemies[2].speedX = 0.0;
    GameFrame();
    EXPECT_GE(enemies[2].speedX, 0.0);
    EXPECT_LE(enemies[2].speedX, 9.0);
}

TEST_F(GameFrameTest, TheShakeDiesDownWithTheFramesLeft) {
    // Frames left after this frame's count-down, and the offsets' range then.
    struct Case {
        int framesLeft, lowest, highest;
    };
    // These cases fit an amplitude of framesLeft / 2 + 1 and offsets that start at minus half of
    // it: 19 gives 10 and -5 ... 4, 5 gives 3 and -1 ... 1, 2 gives 2 and -1 ... 0, and 0 gives 1,
    // which allows only 0.
    for (const Case& c : {Case{0, 0, 0}, Case{2, -1, 0}, Case{5, -1, 1}, Case{19, -5, 4}}) {
        // Starting values far outside the offsets, so that the first frame replaces them.
        int lowest[2] = {1000, 1000}, highest[2] = {-1000, -1000};
        for (int frame = 0; frame < 200; ++frame) {
            gameState.shakeActive = 1;
            // One more than the case names, since the frame counts down before it draws the
            // offsets.
            gameState.shakeFrames = c.framesLeft + 1;
            platform::host::AdvanceTime(25);
            gameState.scriptTickTime = platform::TimeGetTime();
            GameFrame();
            const int offsets[2] = {gameState.shakeX, gameState.shakeY};
            for (int axis = 0; axis < 2; ++axis) {
                lowest[axis] = std::min(lowest[axis], offsets[axis]);
                highest[axis] = std::max(highest[axis], offsets[axis]);
            }
        }
        for (int axis = 0; axis < 2; ++axis) {
            EXPECT_EQ(lowest[axis], c.lowest) << c.framesLeft << (axis ? " y" : " x");
            EXPECT_EQ(highest[axis], c.highest) << c.framesLeft << (axis ? " y" : " x");
        }
    }
}

TEST_F(GameFrameTest, TheLivesDigitOnlyBlinksOnTheLastLife) {
    zuduzov.lives = 2;
    gameState.lifeBlink = 1;
    // At 0 a running countdown would be due, so thirty frames without a change show that blinking
    // is not handled at all with two lives.
    gameState.lifeBlinkCountdown = 0;
    for (int frame = 0; frame < 30; ++frame) GameFrame();
    EXPECT_EQ(gameState.lifeBlink, 1);
    EXPECT_EQ(gameState.lifeBlinkCountdown, 0);
}

// The first draw after the frame's reseed decides: 1 in 180 brings a capsule.
uint32_t ClockWhereTheFirstDrawModulo180Is(int wanted, uint32_t from) {
    // Tries times one by one, seeding as the frame will. The generator is left in a changed state,
    // which does no harm because the frame seeds it again from the time found.
    for (uint32_t t = from;; ++t) {
        Reseed(t);
        if (Rand() % 180 == wanted) return t;
    }
}

TEST_F(GameFrameTest, OneDrawInAHundredAndEightyBringsACapsuleFromTheRight) {
    // The neighbours 0 and 2 bring nothing, which pins the condition to the single value 1.
    for (const auto& [drawn, spawns] :
         {std::pair{0, false}, std::pair{1, true}, std::pair{2, false}}) {
        powerUps[0].active = false;
        const uint32_t now = ClockWhereTheFirstDrawModulo180Is(drawn, Start + 1);
        platform::host::SetTime(now);
        gameState.scriptTickTime = now;
        GameFrame();
        ASSERT_EQ(powerUps[0].active, spawns) << "draw " << drawn;
        if (!spawns) continue;
        // Repeats the frame's draws in their order: the one that decided is thrown away, then
        // follow height, speed and type. The speed comes out as -3 ... -5, the type as 1 ... 4.
        // Another draw put between these in the frame would shift all later values.
        Reseed(now);
        Rand();
        const int y = Rand() % 600;
        const int dx = -(Rand() % 3 + 3);
        const int type = Rand() % 4 + 1;
        const PowerUp& capsule = powerUps[0];
        EXPECT_EQ(capsule.x, 800);  // the power-ups moved before it came
        EXPECT_EQ(capsule.y, y);
        EXPECT_EQ(capsule.dx, dx);
        EXPECT_EQ(capsule.type, type);
        EXPECT_TRUE(capsule.capsule);
    }
}

TEST_F(GameFrameTest, SpaceAdvanceSoundsOnlyForATextNotHeardYet) {
    UseSteps({TextStep(5), TextStep(8), NormalStep()});
    shellState.currentKeys.space = 1;
    // Equal to the text being left, so the advance takes place in silence.
    gameState.lastTextSound = 5;  // the play screen sounded it already
    gameState.textAdvanceTime = Start - 1001;
    GameFrame();
    EXPECT_EQ(gameState.scriptIndex, 1);
    EXPECT_EQ(Plays(SoundText), 0);
}

TEST_F(GameFrameTest, TheAutopilotKeepsTheCameraWithinItsLimits) {
    UseSteps({TextStep(5), TextStep(5)});
    // The camera is 300 - y, held within -150 ... 200. At 101 and 449 the values 199 and -149 are
    // just inside; at 50 and 500 the plain 250 and -200 are cut to the limits.
    for (const auto& [y, camera] :
         {std::pair{50, 200}, std::pair{101, 199}, std::pair{449, -149}, std::pair{500, -150}}) {
        zuduzov.y = y;
        zuduzov.fy = 0.0f;
        zuduzov.autoTargetY = y;  // no steering: y stays
        GameFrame();
        ASSERT_EQ(zuduzov.y, y);
        EXPECT_EQ(zuduzov.camera, camera) << "y " << y;
    }
}

TEST_F(GameFrameTest, TheSpeedBoostRunsOutAfterItsFrames) {
    struct Case {
        int timerBefore;
        bool boostBefore;
        int timerAfter;
        bool boostAfter;
    };
    // The boost is still on when the timer reaches 0 and goes off in the frame that finds it
    // there, which leaves -1. At -1 nothing is counted, so a boost flag set by hand stays on.
    for (const Case& c : {Case{2, true, 1, true}, Case{1, true, 0, true}, Case{0, true, -1, false},
                          Case{-1, true, -1, true}}) {
        zuduzov.boostTimer = c.timerBefore;
        zuduzov.speedBoost = c.boostBefore;
        GameFrame();
        EXPECT_EQ(zuduzov.boostTimer, c.timerAfter) << c.timerBefore;
        EXPECT_EQ(zuduzov.speedBoost, c.boostAfter) << c.timerBefore;
    }
}

// With every slot taken no shot is added, and the volley still sets the cool-down.
TEST_F(GameFrameTest, AVolleyIntoAFullShotTableStillCoolsDown) {
    // Fills all usable slots, from 1 up, with shots that stand still and so stay in the table
    // during the frame.
    for (int i = 1; i < ShotTable::SlotCount; ++i) shotTable.AddShot(400, 300, 0, 0, 0, 1);
    shotTable.fireCooldown = 0;
    zuduzov.heat = 85;
    zuduzov.y = 50;  // away from the parked shots
    shellState.currentKeys.fire = 1;
    GameFrame();
    EXPECT_EQ(shotTable.fireCooldown, 6);
    EXPECT_EQ(zuduzov.heat, 76);
    EXPECT_EQ(Plays(SoundLaser), 1);
}

TEST_F(GameFrameTest, FiringNeedsMoreThanTenHeat) {
    shellState.currentKeys.fire = 1;
    // Heat is a supply that firing uses up. With 10 nothing is fired and the frame's refill makes
    // it 11; with 11 the volley takes 10 and the refill leaves 2.
    for (const auto& [heat, fires] : {std::pair{10, false}, std::pair{11, true}}) {
        // Slot 1 must be free, or a shot from an earlier round would pass for one fired now.
        for (Shot& shot : shotTable.slots) shot.active = false;
        shotTable.fireCooldown = 0;
        zuduzov.heat = heat;
        GameFrame();
        EXPECT_EQ(shotTable.slots[1].active, fires) << "heat " << heat;
        EXPECT_EQ(zuduzov.heat, fires ? heat - 10 + 1 : heat + 1) << "heat " << heat;
    }
}

// Over many losses at different times: one to three large scrap pieces, and
// a burst of 100 ... 399 particles living 30 ... 49 updates.
TEST_F(GameFrameTest, ALostShipLeavesLargeScrapAndABurst) {
    std::set<int> pieces;
    int fewestParticles = 1000, mostParticles = 0, shortestLife = 1000, longestLife = 0;
    for (int loss = 0; loss < 3000; ++loss) {
        for (int i = 1; i < EnemyCount; ++i) enemies[i].Kill();
        for (ParticleSystem& emitter : explosionEmitters) emitter.Reset();
        explosionTable.Clear();
        // The loss before left the ship dead and off the field, so it is put back whole. Lives are
        // refilled as well, because losing the last one would end the game.
        zuduzov.alive = true;
        zuduzov.lives = 9;
        // The highest energy at which the ship is still lost.
        zuduzov.energy = 9;
        zuduzov.x = 300;
        zuduzov.y = 200;
        platform::host::SetTime(Start + 7 * loss);
        gameState.scriptTickTime = Start + 7 * loss;
        GameFrame();
        ASSERT_FALSE(zuduzov.alive);
        ASSERT_EQ(zuduzov.x, -200);
        ASSERT_EQ(zuduzov.y, 280);
        ASSERT_EQ(gameState.shakeFrames, 20);
        ASSERT_EQ(explosionTable.slots[1].type, ExplosionLarge);
        ASSERT_EQ(explosionTable.slots[1].x, 300 - 15);
        ASSERT_EQ(explosionTable.slots[1].y, 200 - 55);
        // All that is active must be type 14, so the pieces counted next are the complete scrap.
        ASSERT_EQ(ActiveEnemies(), EnemiesOfType(14));
        pieces.insert(EnemiesOfType(14));
        const ParticleSystem& burst = explosionEmitters[0];
        fewestParticles = std::min(fewestParticles, burst.count);
        mostParticles = std::max(mostParticles, burst.count);
        shortestLife = std::min(shortestLife, burst.lifeBase);
        longestLife = std::max(longestLife, burst.lifeBase);
    }
    EXPECT_EQ(pieces, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(fewestParticles, 100);
    EXPECT_EQ(mostParticles, 399);
    EXPECT_EQ(shortestLife, 30);
    EXPECT_EQ(longestLife, 49);

    zuduzov.alive = true;
    zuduzov.energy = 10;  // only below 10 is the ship lost
    GameFrame();
    EXPECT_TRUE(zuduzov.alive);
}

// Enemy types 6 and 9 fire objects: a type 7 beside the first, two rockets
// and two flames from the Rudized I.
TEST_F(GameFrameTest, TypesSixAndNineReleaseEnemiesInsteadOfShots) {
    PlaceStill(EnemyCount - 1, EnemyCarrier, 300.0, 200.0);  // 130 x 40
    enemies[EnemyCount - 1].wantsToFire = true;
    GameFrame();
    ASSERT_EQ(ActiveEnemies(), 2);
    const Enemy& released = enemies[1];
    EXPECT_EQ(released.type, 7);
    // 25 beyond the carrier's right edge, at 455, and centred on its height for something 25 high:
    // (40 - 25) / 2 is 7 in integers, which gives 207.
    EXPECT_EQ(released.x, 300.0 + 130 + 25);
    EXPECT_EQ(released.y, 200.0 + (40 - 25) / 2);
    EXPECT_FALSE(shotTable.slots[1].active);
    EXPECT_EQ(Plays(SoundRocket), 0);

    // Both slots are cleared so that the next enemy can use the last one and its rockets land in 1
    // and 2.
    enemies[1].Kill();
    enemies[EnemyCount - 1].Kill();
    PlaceStill(EnemyCount - 1, EnemyRudized, 300.0, 200.0);
    enemies[EnemyCount - 1].wantsToFire = true;
    GameFrame();
    ASSERT_EQ(EnemiesOfType(10), 2);
    struct Rocket {
        double x, y;
    };
    const Rocket rockets[] = {{316.0, 220.0}, {316.0, 230.0}};
    for (int i = 0; i < 2; ++i) {
        const Enemy& rocket = enemies[i + 1];
        SCOPED_TRACE(i);
        EXPECT_EQ(rocket.type, 10);
        // Homing moved it once already: the speeds are 7 and 7.
        EXPECT_EQ(rocket.speedX, 7.0);
        EXPECT_EQ(rocket.speedY, 7.0);
        // The start point keeps where the rocket was released, 16 to the right of the enemy's
        // corner and 20 or 30 below it, even though the rocket itself has moved.
        EXPECT_EQ(rocket.startX, rockets[i].x);
        EXPECT_EQ(rocket.startY, rockets[i].y);
    }
    // The pair shares one sound, while each rocket has a flame of its own.
    EXPECT_EQ(Plays(SoundRocket), 1);
    EXPECT_FALSE(shotTable.slots[1].active);
    ASSERT_TRUE(flameEmitters[0].IsActive());
    ASSERT_TRUE(flameEmitters[1].IsActive());
    EXPECT_FALSE(flameEmitters[2].IsActive());
    EXPECT_EQ(flameEmitters[0].particles[0].x, 365);
    EXPECT_EQ(flameEmitters[0].particles[0].y, 235);
    EXPECT_EQ(flameEmitters[1].particles[0].y, 238);
}

// A wave of the step's types every 91 frames, at x 800 and a random height
// above 500, with the speeds 5 and 0 the caller-placed types take.
TEST_F(GameFrameTest, AWaveBringsEachTypeOfTheStepAtTheRightEdge) {
    LevelRecord step = NormalStep();
    step.typeCount[8] = 1;
    step.typeCount[14] = 2;
    UseSteps({step});
    // The next frame is the 91st: the counter starts again at 0 and the wave comes at once.
    gameState.waveCounter = 90;
    shellState.currentKeys.keyT = 1;
    GameFrame();
    EXPECT_EQ(gameState.waveCounter, 0);
    ASSERT_EQ(EnemiesOfType(8), 1);
    ASSERT_EQ(EnemiesOfType(14), 2);
    for (int i = 1; i <= 3; ++i) {
        const Enemy& enemy = enemies[i];
        SCOPED_TRACE(i);
        // Exactly 800 means that the new enemies have not been moved yet in the frame that brought
        // them.
        EXPECT_EQ(enemy.x, 800.0);
        EXPECT_GE(enemy.y, 0.0);
        EXPECT_LT(enemy.y, 500.0);
        if (enemy.type == EnemyGunship) {
            EXPECT_EQ(enemy.speedX, 5.0);
        }
    }
}

TEST_F(GameFrameTest, EnemiesAnimateEveryFrame) {
    PlaceStill(1, EnemyKamikaze, 500.0, 100.0);  // steps its picture after 4 frames of delay
    for (int frame = 0; frame < 4; ++frame) GameFrame();
    // The first four frames just use up the delay; the fifth shows the next picture.
    EXPECT_EQ(enemies[1].frame, 0);
    GameFrame();
    EXPECT_EQ(enemies[1].frame, 1);
}

// An enemy that rammed the ship is gone: a shot in its box that frame flies on.
TEST_F(GameFrameTest, ARammingEnemyIsNotAlsoShotDown) {
    zuduzov.weaponDamage = 1000;
    PlaceStill(1, EnemyJaeger, ShipX + 40, ShipY + 10);
    // The shot is inside the enemy's box and strong enough to destroy it. It flies on, and the
    // score stays 0, because ramming has already removed the enemy when the shots are tested.
    const Shot& shot = PlayerShotArrivingAt(ShipX + 60, ShipY + 20);
    GameFrame();
    EXPECT_TRUE(enemies[1].inactive);
    EXPECT_TRUE(shot.active);
    EXPECT_EQ(zuduzov.score, 0);
}

// Sparks start at the shot's point (x + 10, y + 3) with half its speed: green
// for a hit on an enemy, red for a hit on the ship.
TEST_F(GameFrameTest, HitSparksStartWhereTheShotStrikes) {
    PlaceStill(1, EnemyGunship, 400.0, 300.0);  // 15 hit points: a shot only damages it
    const Shot& playerShot = PlayerShotArrivingAt(420, 320);
    GameFrame();
    ASSERT_FALSE(playerShot.active);
    const ParticleSystem& green = sparkEmitters[0];
    ASSERT_TRUE(green.IsActive());
    // The shot's point is (420 + 10, 320 + 3). The sparks scatter around it over ten columns, -5
    // ... 4, and six rows, -3 ... 2.
    EXPECT_EQ(std::ranges::min(Field(green, &Particle::x)), 430 - 5);
    EXPECT_EQ(std::ranges::max(Field(green, &Particle::x)), 430 + 4);
    EXPECT_EQ(std::ranges::min(Field(green, &Particle::y)), 323 - 3);
    EXPECT_EQ(std::ranges::max(Field(green, &Particle::y)), 323 + 2);
    // Half of the shot's 25 is 12 in integers, and the slowest spark lies 1 and half the spread
    // below that.
    EXPECT_EQ(std::ranges::min(Field(green, &Particle::vx)), 12 - 1 - green.spread / 2);
    EXPECT_EQ(green.particles[0].green, 150);
    EXPECT_EQ(green.particles[0].red, 0);
    EXPECT_EQ(green.lifeBase, 10);
    EXPECT_GE(green.count, 150);
    EXPECT_LT(green.count, 250);

    // Frees the first emitter, so that the red sparks are found in the same place as the green
    // ones.
    sparkEmitters[0].Reset();
    const Shot& enemyShot = EnemyShotAt(ShipX + 40, ShipY + 20, 1);
    GameFrame();
    ASSERT_FALSE(enemyShot.active);
    const ParticleSystem& red = sparkEmitters[0];
    ASSERT_TRUE(red.IsActive());
    EXPECT_EQ(std::ranges::min(Field(red, &Particle::x)), ShipX + 50 - 5);
    EXPECT_EQ(std::ranges::max(Field(red, &Particle::y)), ShipY + 23 + 2);
    EXPECT_GE(red.particles[0].red, 150);
    EXPECT_LT(red.particles[0].red, 250);
    EXPECT_EQ(red.particles[0].green, 0);
    EXPECT_EQ(red.count, 150);
    EXPECT_GE(red.lifeBase, 1);
    EXPECT_LE(red.lifeBase, 15);
}

// On a text step the autopilot shows the ship climbing or sinking towards
// its target height.
TEST_F(GameFrameTest, TheAutopilotTiltsTheShipTowardsItsTarget) {
    UseSteps({TextStep(5), TextStep(5)});
    // y grows downwards: a target of 500 lies below the ship at 300 and shows pictures 2 or 3, a
    // target of 100 lies above it and shows 4 or 5.
    for (const auto& [targetY, frames] :
         {std::pair{500, std::set<int>{2, 3}}, std::pair{100, std::set<int>{4, 5}}}) {
        zuduzov.y = 300;
        zuduzov.fy = 0.0f;
        // No delay is left over from the round before, so the picture can change within this one
        // frame.
        zuduzov.animDelay = 0;
        zuduzov.autoTargetY = targetY;
        GameFrame();
        EXPECT_EQ(frames.count(zuduzov.animFrame), 1u)
            << "target " << targetY << ", frame " << zuduzov.animFrame;
    }
}

// Over many hits on the ship at different times the sparks' red covers
// 150 ... 249 and their life 1 ... 15; a falling side shot's sparks on an
// enemy take half its downward speed too.
TEST_F(GameFrameTest, HitSparksTakeTheirRangesAndHalfTheShotsSpeed) {
    std::set<int> reds, lives;
    for (int hit = 0; hit < 1500; ++hit) {
        for (ParticleSystem& emitter : sparkEmitters) emitter.Reset();
        platform::host::SetTime(Start + 7 * hit);
        gameState.scriptTickTime = Start + 7 * hit;
        // Refilled each time, since a shot of type 1 costs 3: after 31 hits 7 would be left, and
        // the ship would be lost.
        zuduzov.energy = 100;
        EnemyShotAt(ShipX + 40, ShipY + 20, 1);
        GameFrame();
        ASSERT_TRUE(sparkEmitters[0].IsActive());
        reds.insert(sparkEmitters[0].particles[0].red);
        lives.insert(sparkEmitters[0].lifeBase);
    }
    EXPECT_EQ(*reds.begin(), 150);
    EXPECT_EQ(*reds.rbegin(), 249);
    EXPECT_EQ(*lives.begin(), 1);
    EXPECT_EQ(*lives.rbegin(), 15);

    for (ParticleSystem& emitter : sparkEmitters) emitter.Reset();
    PlaceStill(1, EnemyGunship, 400.0, 300.0);        // 15 hit points: the shot only damages it
    shotTable.AddShot(420, 320 - 25, 0, 25, 1, 123);  // a falling side shot, there next frame
    shotTable.fireCooldown = 0;
    GameFrame();
    const ParticleSystem& green = sparkEmitters[0];
    ASSERT_TRUE(green.IsActive());
    // The downward speed is treated like the sideways one: 25 / 2 = 12, less 1 and half the spread
    // for the slowest spark.
    EXPECT_EQ(std::ranges::min(Field(green, &Particle::vy)), 12 - 1 - green.spread / 2);
}

}  // namespace
