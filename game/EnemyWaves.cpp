#include "game/EnemyWaves.h"

#include "core/GameObjects.h"
#include "core/Random.h"
#include "game/World.h"
#include "objects/Enemy.h"
#include "objects/EnemyKinds.h"
#include "platform/Clock.h"

namespace {

int32_t Draw(const Roll& roll) {
    return roll.range > 0 ? roll.base + roll.step * (Rand() % roll.range) : roll.base;
}

// Puts one enemy of `type` into `slot`, the `placed`-th of this call. A type
// without a row places nothing: false. The numbers are drawn in the order
// of Init's arguments.
bool PlaceEnemy(Enemy& slot, int type, int placed, double x, double y, int speedX, int speedY) {
    const EnemyKind* kind = EnemyKindOf(type);
    if (kind == nullptr) return false;
    const Placement& place = kind->placement;
    double startX = x;
    double startY = y;
    if (place.place == PlaceAtRightEdge) {
        startX = Draw(place.x) + place.gap * placed;
        startY = Draw(place.y);
    }
    double ownSpeedX = speedX;
    double ownSpeedY = place.speed == SpeedCallerXTwice ? speedX : speedY;
    if (place.speed == SpeedOwn) {
        ownSpeedX = Draw(place.speedX);
        ownSpeedY = Draw(place.speedY);
    }
    if (place.neverStill && ownSpeedX == 0 && ownSpeedY == 0) ownSpeedX = 1;
    slot.Init(startX, startY, ownSpeedX, ownSpeedY, type, kind->moveMode, kind->mayFire,
              kind->reload);
    return true;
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
