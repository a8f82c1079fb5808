/*
 * Runs one update of a game in play. GameFrame moves the script on by time, then lets either the
 * autopilot (text steps) or the keys steer the ship, moves shots and enemies, and tests collisions
 * last, when positions for the frame are settled. The current script step decides whether the ship
 * can fire, whether capsules appear and which enemies a wave brings. Damage dealt by the collision
 * stage is judged by ShipLost in the next frame, since that runs earlier in the order. The stages
 * share the global ship, tables and gameState, so reordering them changes the game.
 */
#include "game/GameFrame.h"

#include "core/GameObjects.h"
#include "core/KeyState.h"
#include "core/Random.h"
#include "core/ShellState.h"
#include "core/Steering.h"
#include "effects/EffectPresets.h"
#include "effects/ParticleSystem.h"
#include "game/CentreBlasts.h"
#include "game/EnemyWaves.h"
#include "game/GameEvents.h"
#include "game/GameState.h"
#include "game/Level.h"
#include "game/Overlap.h"
#include "game/World.h"
#include "objects/Enemy.h"
#include "objects/EnemyKinds.h"
#include "objects/ExplosionTable.h"
#include "objects/PowerUp.h"
#include "objects/ShotTable.h"
#include "objects/Starfield.h"
#include "objects/Zuduzov.h"
#include "platform/Clock.h"

namespace {

// DroneContact picks an entry with Rand() % 10, so the length and that divisor must change
// together. Entries above 1 strengthen the direction taken over, the others weaken it.
constexpr double ContactFactors[10] = {0.12, 0.32, 0.5, 0.94, 1.21, 0.64, 1.32, 0.45, 0.35, 0.65};

void PlaySound(int record) { PlayDirectSound(&sounds[record], 0); }

// Only enemies of a kind with a row are ever placed.
const EnemyKind& KindOf(const Enemy& enemy) { return *EnemyKindOf(enemy.type); }

// Moves the script on by one step; the last step stays current.
void AdvanceScript() {
    if (gameState.scriptIndex < level.recordCount - 1) gameState.scriptIndex += 1;
}

bool OnLastStep() { return gameState.scriptIndex >= level.recordCount - 1; }

// Milliseconds since `since`, as a signed difference of two clock readings.
int32_t Since(uint32_t now, uint32_t since) { return static_cast<int32_t>(now - since); }

// Counts a running shake down by one frame and draws new offsets that shrink as it runs out. A
// MegaBomb sets 50 frames: the first call leaves 49, so the amplitude is (49 + 2) / 2 = 25 and the
// offsets lie in -12 to 12.
void ScreenShake() {
    if (!gameState.shakeActive) return;
    gameState.shakeFrames -= 1;
    if (gameState.shakeFrames == 0) {
        gameState.shakeX = 0;
        gameState.shakeY = 0;
        gameState.shakeActive = 0;
    }
    // Also runs on the last frame, where the amplitude is (0 + 2) / 2 = 1 and both offsets come
    // out as 0. The + 2 keeps the amplitude from reaching 0, which ShakeScreen would divide by.
    ShakeScreen((gameState.shakeFrames + 2) / 2);
}

// With one life left, lifeBlink is set on the call that takes the countdown below 0 and cleared by
// the next one. From 25 that takes 26 calls, so the flag is up for one frame in 26.
void LastLifeBlink() {
    if (zuduzov.lives != 1) return;
    gameState.lifeBlinkCountdown -= 1;
    if (gameState.lifeBlinkCountdown < 0) {
        gameState.lifeBlinkCountdown = 25;
        gameState.lifeBlink = !gameState.lifeBlink;
    } else {
        gameState.lifeBlink = 0;
    }
}

void RandomPowerUp() {
    // A chance of 1 in 180 per frame outside text steps; during a text step the number is not even
    // drawn.
    if (CurrentStep().isTextStep || Rand() % 180 != 1) return;
    for (PowerUp& powerUp : powerUps) {
        if (powerUp.active) continue;
        const int y = Rand() % 600;
        // Between 3 and 5 pixels to the left, never 0, so the capsule cannot hang at the right
        // edge.
        const int dx = -(Rand() % 3 + 3);
        const int type = Rand() % PowerUpKindCount + PowerUpGuns;
        powerUp.Spawn(800, y, dx, 0, type);
        return;
    }
}

void UpdateEmitters() {
    for (ParticleSystem& emitter : sparkEmitters)
        if (emitter.IsActive()) emitter.Update(-10, -10, false);
    for (ParticleSystem& emitter : explosionEmitters)
        if (emitter.IsActive()) emitter.Update(0, 0, false);
    for (ParticleSystem& emitter : flameEmitters)
        if (emitter.IsActive()) emitter.Update(0, 0, false);
    // The exhaust follows the ship, so its two emitters get the new position each frame without
    // the IsActive test used above.
    exhaustEmitters[0].Update(zuduzov.x + 6, zuduzov.y + 15, true);
    exhaustEmitters[1].Update(zuduzov.x + 6, zuduzov.y + 25, true);
}

void PlayerControl() {
    zuduzov.Steer(shellState.currentKeys.up, shellState.currentKeys.down,
                  shellState.currentKeys.left, shellState.currentKeys.right);
    zuduzov.Animate(shellState.currentKeys.down, shellState.currentKeys.up);
    // Holding T runs the script forward to the next text step. OnLastStep ends the loop when no
    // text step follows.
    if (shellState.currentKeys.keyT) {
        while (!CurrentStep().isTextStep && !OnLastStep()) gameState.scriptIndex += 1;
    }
}

// Space skips the rest of the run of steps that show the current text.
void TextAdvance() {
    const uint32_t now = platform::TimeGetTime();
    // More than a second must pass between two advances, so holding Space turns texts over one at
    // a time instead of racing through them.
    if (!shellState.currentKeys.space || Since(now, gameState.textAdvanceTime) <= 1000) return;
    // If steps 4, 5 and 6 share a text, a press at step 4 moves to 6 here, and AdvanceScript below
    // then reaches 7.
    while (!OnLastStep() && level.records[gameState.scriptIndex + 1].text1 == CurrentStep().text1)
        gameState.scriptIndex += 1;
    // Compares the text being left, before AdvanceScript moves on, so the sound is not repeated
    // for a text that was the last to play it.
    if (gameState.lastTextSound != CurrentStep().text1) {
        PlaySound(SoundText);
        gameState.lastTextSound = CurrentStep().text1;
    }
    AdvanceScript();
    gameState.textAdvanceTime = now;
}

// Flies the ship during text steps and restores one point of energy per frame up to 100. It drifts
// towards a random target and picks a new one, per axis, once it is within 3 pixels: x from 0 to
// 199, y from 250 to 349.
void Autopilot() {
    Zuduzov& ship = zuduzov;
    ship.energy = ship.energy + 1 > 100 ? 100 : ship.energy + 1;
    ship.x = static_cast<int32_t>(ship.x + 4.0 * ship.fx);
    ship.y = static_cast<int32_t>(ship.y + 4.0 * ship.fy);
    if (ship.autoTargetX > ship.x - 4 && ship.autoTargetX < ship.x + 4) {
        Reseed(platform::TimeGetTime());
        ship.autoTargetX = Rand() % 200;
    }
    if (ship.autoTargetY > ship.y - 4 && ship.autoTargetY < ship.y + 4) {
        Reseed(platform::TimeGetTime());
        ship.autoTargetY = Rand() % 100 + 250;
    }
    SteerTowards(ship.fx, ship.x, ship.autoTargetX);
    if (ship.autoTargetY < ship.y) ship.Animate(false, true);
    if (ship.autoTargetY > ship.y) ship.Animate(true, false);
    SteerTowards(ship.fy, ship.y, ship.autoTargetY);
    // The camera runs against the ship's height around y = 300: y = 280 gives 20, while anything
    // above y = 100 or below y = 450 is held at 200 or -150.
    ship.camera = 300 - ship.y;
    if (ship.camera > 200) ship.camera = 200;
    if (ship.camera < -150) ship.camera = -150;
}

// Both timers count down to 0, act once at 0 and then rest at -1, which means idle. A respawnTimer
// of 35 therefore brings the ship back on the 36th call.
void ShipTimers() {
    Zuduzov& ship = zuduzov;
    if (ship.respawnTimer > 0) {
        ship.respawnTimer -= 1;
    } else if (ship.respawnTimer == 0) {
        ship.alive = true;
        ship.respawnTimer = -1;
        // Must be refilled before ShipLost runs in the same frame; a living ship with less than 10
        // energy would lose another life at once.
        ship.energy = 100;
        ship.x = 10;
        ship.y = 280;
        // A shake cut short must not leave the screen displaced.
        gameState.shakeActive = 0;
        gameState.shakeX = 0;
        gameState.shakeY = 0;
    }
    if (ship.boostTimer > 0) {
        ship.boostTimer -= 1;
    } else if (ship.boostTimer == 0) {
        ship.boostTimer = -1;
        ship.speedBoost = false;
    }
}

void ShipLost() {
    Zuduzov& ship = zuduzov;
    // The ship is lost below 10 energy, not at 0. The alive test keeps the low energy during the
    // respawn wait from costing further lives.
    if (ship.energy >= 10 || !ship.alive) return;
    ship.lives -= 1;
    ship.respawnTimer = 35;
    const int pieces = Rand() % 3 + 1;
    const int speedX = Rand() % 6 - 3;
    const int speedY = Rand() % 6 - 3;
    SpawnEnemies(pieces, EnemyLargeScrap, ship.x, ship.y, speedX, speedY);
    ship.alive = false;
    gameState.shakeActive = 1;
    gameState.shakeFrames = 20;
    explosionTable.AddExplosion(ship.x - 15, ship.y - 55, ExplosionLarge);
    PlaySound(SoundExplosion);
    const int count = Rand() % 300 + 100;
    const int life = Rand() % 20 + 30;
    ShipBurst(ship.x + 60, ship.y + 20, count, life);
    // Parks the ship off the screen until ShipTimers brings it back. This comes after the scrap,
    // explosion and burst, which are placed from the ship's old position.
    ship.x = -200;
    ship.y = 280;
    if (ship.lives == 0) {
        EndGame();
        shellState.showTitle = 1;
    }
}

// heat works as a charge: a salvo needs more than 10 and costs 10, and each frame gives 1 back up
// to 85. The cooldown allows a salvo every 6 frames, so steady fire loses 4 per salvo: 85, 81, 77
// and so on, until after 19 salvos the charge has to build up again.
void Fire() {
    Zuduzov& ship = zuduzov;
    if (shotTable.fireCooldown > 0) shotTable.fireCooldown -= 1;
    if (shellState.currentKeys.fire && !CurrentStep().isTextStep && shotTable.fireCooldown == 0 &&
        ship.heat > 10) {
        shotTable.fireCooldown = 6;
        ship.heat -= 10;
        if (ship.weaponMode == WeaponLasers || ship.weaponMode == WeaponLasersAndFlanks) {
            // The lasers lie 3 pixels apart, starting at y + 17; three of them leave at y + 17, y
            // + 20 and y + 23.
            for (int i = 0; i < ship.shotsPerFire; ++i)
                shotTable.AddShot(ship.x + 40, ship.y + 20 + 3 * (i - 1), 25, 0, ShotOwnerPlayer,
                                  ShotLaser);
            PlaySound(SoundLaser);
        }
        if (ship.weaponMode == WeaponLasersAndFlanks) {
            shotTable.AddShot(ship.x, ship.y + 18, -2, 25, ShotOwnerPlayer, ShotFalling);
            shotTable.AddShot(ship.x, ship.y - 40, -2, -25, ShotOwnerPlayer, ShotRising);
        }
    }
    ship.heat = ship.heat >= 85 ? 85 : ship.heat + 1;
}

void EnemyFires(Enemy& enemy, const FireAction& fire) {
    enemy.ConfirmShot();
    switch (fire.kind) {
    case FireShot:
        PlaySound(fire.sound);
        shotTable.AddShot(static_cast<int>(enemy.x), static_cast<int>(enemy.y + enemy.height / 2),
                          fire.shotSpeed, 0, ShotOwnerEnemy, fire.shot);
        break;
    case FireDrone:
        // Released just beyond the enemy's right edge, centred for a height of 25, with zero
        // speeds; DroneContact sets it moving later.
        SpawnEnemies(1, EnemyDrone, enemy.x + enemy.width + 25.0, enemy.y + (enemy.height - 25) / 2,
                     0, 0);
        break;
    case FireRockets:
        PlaySound(fire.sound);
        SpawnEnemies(1, EnemyRocket, enemy.x + 16.0, enemy.y + 20.0, 7, 7);
        SpawnEnemies(1, EnemyRocket, enemy.x + 16.0, enemy.y + 30.0, 7, 7);
        LaunchFlame(static_cast<int>(enemy.x + 65), static_cast<int>(enemy.y + 35), 5, 0);
        LaunchFlame(static_cast<int>(enemy.x + 65), static_cast<int>(enemy.y + 38), 5, 0);
        break;
    case FireNothing: break;
    }
}

void EnemiesAct() {
    for (int i = 1; i < EnemyCount; ++i) {
        Enemy& enemy = enemies[i];
        if (enemy.inactive) continue;
        enemy.Move(zuduzov.x, zuduzov.y, zuduzov.camera / 2);
        enemy.Animate();
        // Tested again because Move or Animate may have taken the enemy out of play since the
        // check above.
        if (!enemy.inactive && enemy.wantsToFire) EnemyFires(enemy, KindOf(enemy).fire);
    }
}

// A drone takes its direction and speed from whatever it touches, itself
// included: that is what sets it moving after it was released.
void DroneContact(Enemy& enemy, const platform::Rect& box) {
    for (int j = 1; j < EnemyCount; ++j) {
        const Enemy& other = enemies[j];
        if (!Overlap(box, EnemyBox(other))) continue;
        // Each further overlap overwrites these four values, so the touched enemy in the highest
        // slot has the last word. Speed gains 0 to 9 on the other's: 5 with a draw of 7 becomes
        // 12.
        enemy.dirX = other.dirX * ContactFactors[Rand() % 10];
        enemy.dirY = other.dirY * ContactFactors[Rand() % 10];
        enemy.speedX = other.speedX + Rand() % 10;
        enemy.speedY = other.speedY + Rand() % 10;
    }
}

// The sounds, blast, debris and sparks of an enemy that rams the ship or is shot down.
void React(const Enemy& enemy, const Reaction& reaction) {
    for (int i = 0; i < reaction.soundCount; ++i) PlaySound(reaction.sounds[i]);
    ExplosionAtCentre(enemy, reaction.blast.kind, reaction.blast.distance);
    const Debris& debris = reaction.debris;
    if (debris.type != EnemyNone) {
        // A base of 2 and a range of 3 give 2 to 4 pieces. A row with debris needs a range above
        // 0, because it is the divisor.
        const int pieces = debris.pieces.base + Rand() % debris.pieces.range;
        int speedX = 0;
        int speedY = 0;
        if (debris.flung) {
            speedX = Rand() % 6 - 3;
            speedY = Rand() % 6 - 3;
        }
        SpawnEnemies(pieces, debris.type, enemy.x, enemy.y, speedX, speedY);
    }
    SparksAtCentre(enemy, reaction.sparkRange);
}

void RamsTheShip(Enemy& enemy) {
    const EnemyKind& kind = KindOf(enemy);
    React(enemy, kind.rams);
    zuduzov.Hit(kind.ramDamage, shellState.currentKeys.keyT);
    // Killed only after React: a slot freed earlier could be taken by the debris, and the sparks
    // would then be placed from the wrong enemy.
    enemy.Kill();
}

void DestroyedByShot(Enemy& enemy) {
    const EnemyKind& kind = KindOf(enemy);
    React(enemy, kind.shotDown);
    zuduzov.score += kind.Score();
    enemy.Kill();
}

// The shot that destroys an enemy flies on; one that only damages it is spent.
void PlayerShotsAgainst(Enemy& enemy, const platform::Rect& box) {
    for (int j = 1; j < ShotTable::SlotCount; ++j) {
        Shot& shot = shotTable.slots[j];
        if (!shot.active || shot.owner != ShotOwnerPlayer || !Overlap(ShotBox(shot), box)) continue;
        const int sparkCount = Rand() % 100 + 150;
        HitSparks(shot.x + 10, shot.y + 3, shot.dx / 2, shot.dy / 2, 0, 150, 0, sparkCount, 10);
        enemy.TakeDamage(zuduzov.weaponDamage / 5);
        // An enemy with exactly 0 hit points left still lives; it takes one more hit to destroy
        // it.
        if (enemy.hitPoints < 0) {
            DestroyedByShot(enemy);
            // The shot stays active, so it can still hit an enemy in a later slot during this same
            // frame.
            return;
        }
        shot.active = false;
    }
}

void EnemyCollisions(const platform::Rect& shipBox) {
    for (int i = 1; i < EnemyCount; ++i) {
        Enemy& enemy = enemies[i];
        if (enemy.inactive) continue;
        const platform::Rect box = EnemyBox(enemy);
        if (KindOf(enemy).takesContactDirection) DroneContact(enemy, box);
        if (Overlap(shipBox, box)) RamsTheShip(enemy);
        // An enemy that has just rammed the ship is gone, so no shot may destroy it again and earn
        // its score.
        if (!enemy.inactive) PlayerShotsAgainst(enemy, box);
    }
}

// The red sparks of a shot that hits the ship or a capsule.
void ShotSparks(const Shot& shot) {
    const int red = Rand() % 100 + 150;
    const int life = Rand() % 15 + 1;
    HitSparks(shot.x + 10, shot.y + 3, shot.dx / 2, shot.dy / 2, red, 0, 0, 150, life);
}

void EnemyShotsAgainstShip(const platform::Rect& shipBox) {
    const bool invulnerable = shellState.currentKeys.keyT;
    for (int j = 1; j < ShotTable::SlotCount; ++j) {
        Shot& shot = shotTable.slots[j];
        if (!shot.active || shot.owner == ShotOwnerPlayer || !Overlap(ShotBox(shot), shipBox))
            continue;
        // An energy ball costs 10, a ShotJaegerLaser 1 and any other enemy shot 3. With T held the
        // shot is still used up, with its sound and sparks.
        const int damage = shot.type == ShotEnergyBall ? 10 : shot.type == ShotJaegerLaser ? 1 : 3;
        zuduzov.Hit(damage, invulnerable);
        PlaySound(SoundShipHit);
        ShotSparks(shot);
        shot.active = false;
    }
}

// Shots of either side open capsules. Opening clears only the capsule flag, so the content stays
// in play and PickUps, which runs next, can already collect it. The inner loop goes on after a
// hit, so one shot opens all the capsules it touches.
void ShotsAgainstCapsules() {
    for (int j = 1; j < ShotTable::SlotCount; ++j) {
        Shot& shot = shotTable.slots[j];
        if (!shot.active) continue;
        const platform::Rect box = ShotBox(shot);
        for (PowerUp& powerUp : powerUps) {
            if (!powerUp.active || !powerUp.capsule || !Overlap(box, PowerUpBox(powerUp))) continue;
            ShotSparks(shot);
            explosionTable.AddExplosion(powerUp.x - 12, powerUp.y - 12, ExplosionSmall);
            powerUp.capsule = false;
            shot.active = false;
        }
    }
}

void PickUp(PowerUp& powerUp) {
    Zuduzov& ship = zuduzov;
    // Touching a closed capsule destroys it with its content and hits the ship for 5; it has to be
    // shot open first.
    if (powerUp.capsule) {
        explosionTable.AddExplosion(powerUp.x - 12, powerUp.y - 12, ExplosionSmall);
        ship.Hit(5, shellState.currentKeys.keyT);
        powerUp.active = false;
        return;
    }
    switch (powerUp.type) {
    case PowerUpGuns:
        // The salvo grows to three lasers first; only a pick-up after that adds the flank shots.
        if (ship.shotsPerFire < 3) ship.shotsPerFire += 1;
        else ship.weaponMode = WeaponLasersAndFlanks;
        if (ship.weaponDamage < 100) ship.weaponDamage += 10;
        ship.heat = 85;
        break;
    case PowerUpEnergy: ship.energy = 100; break;
    case PowerUpMegaCharge:
        if (ship.megaCharge < 4) ship.megaCharge += 1;
        break;
    case PowerUpSpeedBoost:
        ship.speedBoost = true;
        ship.boostTimer = 400;
        break;
    default: return;
    }
    powerUp.active = false;
}

void PickUps(const platform::Rect& shipBox) {
    for (PowerUp& powerUp : powerUps) {
        if (powerUp.active && Overlap(shipBox, PowerUpBox(powerUp)) && !CurrentStep().isTextStep)
            PickUp(powerUp);
    }
}

void Waves() {
    // The counter runs from 0 to 90 and the wave comes on the call that finds 90, so waves are 91
    // frames apart.
    if (gameState.waveCounter != 90) {
        gameState.waveCounter += 1;
        return;
    }
    gameState.waveCounter = 0;
    for (int type = 0; type < LevelTypeCount; ++type) {
        const int count = CurrentStep().typeCount[type];
        // The position and speeds are offers: SpawnEnemies ignores them for types whose placement
        // row draws its own.
        if (count > 0) SpawnEnemies(count, type, 800.0, Rand() % 500, 5, 0);
    }
}

}  // namespace

// Needs a loaded script with at least one record. NewGame refuses an empty one, and the code that
// advances scriptIndex stops at the last record.
const LevelRecord& CurrentStep() { return level.records[gameState.scriptIndex]; }

void GameFrame() {
    ScreenShake();
    if (shellState.currentKeys.keyP) MegaBomb();
    LastLifeBlink();

    const uint32_t now = platform::TimeGetTime();
    Reseed(now);
    if (Since(now, gameState.scriptTickTime) > 2000) {
        AdvanceScript();
        // Set to now rather than raised by 2000, so after a long pause the script moves one step
        // and does not catch up on the missed ones.
        gameState.scriptTickTime = now;
    }

    for (PowerUp& powerUp : powerUps) {
        powerUp.Animate();
        powerUp.Move();
    }
    RandomPowerUp();
    UpdateEmitters();

    if (CurrentStep().isTextStep) {
        TextAdvance();
        // Still runs in the frame in which TextAdvance leaves the last text; the keys take over in
        // the next one.
        Autopilot();
    } else {
        PlayerControl();
    }

    ShipTimers();
    ShipLost();
    Fire();
    shotTable.Update();
    starfield.Update();
    EnemiesAct();
    explosionTable.Update();

    // Taken after ShipTimers and ShipLost, which can move the ship, and shared by the tests below
    // so that they agree on one position.
    const platform::Rect shipBox = ShipBox(zuduzov);
    EnemyCollisions(shipBox);
    EnemyShotsAgainstShip(shipBox);
    ShotsAgainstCapsules();
    PickUps(shipBox);
    Waves();
}
