#include "game/EnemyWaves.h"

#include "core/GlobalObjects.h"
#include "core/Random.h"
#include "objects/Enemy.h"
#include "platform/Clock.h"

namespace {

// Puts one enemy of `type` into `slot`, the `placed`-th of this call. Types
// without a row (1, 11, 12 and anything outside the catalogue) place nothing:
// false. The random values are drawn in the order of Init's arguments.
bool PlaceEnemy(Enemy& slot, int type, int placed, double x, double y, int speedX, int speedY) {
    switch (type) {
    case EnemyKamikaze: {
        const double startX = 800 + 60 * placed + Rand() % 50;
        const double startY = Rand() % 600;
        slot.Init(startX, startY, 5.0, 10.0, type, MoveModeHoverAndDive, false, 0);
        return true;
    }
    case EnemyJaeger:
        slot.Init(800 + 100 * placed, Rand() % 650, 8.0, -3.0, type, MoveModeSwoop, true, 5);
        return true;
    case EnemySchrauber: {
        const double startX = 800 + 50 * (Rand() % 5 + 1);
        const double startY = Rand() % 600;
        const double ownSpeedX = Rand() % 6 + 2;
        const double ownSpeedY = -(Rand() % 4);
        slot.Init(startX, startY, ownSpeedX, ownSpeedY, type, MoveModeSineWave, true, 60);
        return true;
    }
    case EnemyLaserWeaver:
    case EnemyCarrier: {
        const double startX = 800 + Rand() % 50;
        const double startY = Rand() % 550;
        const int32_t reload = type == EnemyLaserWeaver ? 18 : 40;
        slot.Init(startX, startY, 8.0, 5.0, type, MoveModeSineWave, true, reload);
        return true;
    }
    case EnemyDrone:
        slot.Init(x, y, speedX, speedY, type, MoveModeForwardOnly, false, 0);
        return true;
    case EnemyGunship:
        slot.Init(x, y, speedX, speedY, type, MoveModeStraight, true, 25);
        return true;
    case EnemyRudized:
        slot.Init(x, y, speedX, speedX, type, MoveModeWanderSmooth, true, 70);
        return true;
    case EnemyRocket: slot.Init(x, y, speedX, speedY, type, MoveModeHoming, false, 0); return true;
    case EnemySmallScrap:
    case EnemyLargeScrap: {
        const int range = type == EnemySmallScrap ? 6 : 4;
        double ownSpeedX = Rand() % range - range / 2;
        const double ownSpeedY = Rand() % range - range / 2;
        // A piece drawn with no speed at all would hang in place for good.
        if (ownSpeedX == 0 && ownSpeedY == 0) ownSpeedX = 1;
        slot.Init(x, y, ownSpeedX, ownSpeedY, type, MoveModeStraight, false, 25);
        return true;
    }
    default: return false;
    }
}

}  // namespace

void SpawnEnemies(int count, int type, double x, double y, int speedX, int speedY) {
    if (count < 1) return;
    int placed = 0;
    Reseed(platform::TimeGetTime());
    for (int i = 1; i < EnemyCount && placed != count; ++i) {
        Enemy& slot = enemies[i];
        if (!slot.inactive) continue;
        // Two draws that nothing uses; they move the generator on.
        Rand();
        Rand();
        if (PlaceEnemy(slot, type, placed, x, y, speedX, speedY)) placed += 1;
    }
}
