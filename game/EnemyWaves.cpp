#include "game/EnemyWaves.h"

#include "platform/Clock.h"
#include "shell/GlobalObjects.h"
#include "shell/Random.h"

namespace {

// Puts one enemy of `type` into `slot`, the `placed`-th of this call. Types
// without a row (11, 12 and anything outside 2 ... 14) place nothing: false.
// The random values are drawn in the order of Init's arguments.
bool PlaceEnemy(Enemy& slot, int type, int placed, double x, double y, int a5, int a6) {
    switch (type) {
    case 2: {
        const double startX = 800 + 60 * placed + Rand() % 50;
        const double startY = Rand() % 600;
        slot.Init(startX, startY, 5.0, 10.0, type, 4, false, 0);
        return true;
    }
    case 3:
        slot.Init(800 + 100 * placed, Rand() % 650, 8.0, -3.0, type, 5, true, 5);
        return true;
    case 4: {
        const double startX = 800 + 50 * (Rand() % 5 + 1);
        const double startY = Rand() % 600;
        const double speedX = Rand() % 6 + 2;
        const double speedY = -(Rand() % 4);
        slot.Init(startX, startY, speedX, speedY, type, 6, true, 60);
        return true;
    }
    case 5:
    case 6: {
        const double startX = 800 + Rand() % 50;
        const double startY = Rand() % 550;
        slot.Init(startX, startY, 8.0, 5.0, type, 6, true, type == 5 ? 18 : 40);
        return true;
    }
    case 7:
        slot.Init(x, y, a5, a6, type, 7, false, 0);
        return true;
    case 8:
        slot.Init(x, y, a5, a6, type, 1, true, 25);
        return true;
    case 9:
        slot.Init(x, y, a5, a5, type, 11, true, 70);
        return true;
    case 10:
        slot.Init(x, y, a5, a6, type, 10, false, 0);
        return true;
    case 13:
    case 14: {
        const int range = type == 13 ? 6 : 4;
        double speedX = Rand() % range - range / 2;
        const double speedY = Rand() % range - range / 2;
        // A piece drawn with no speed at all would hang in place for good.
        if (speedX == 0 && speedY == 0) speedX = 1;
        slot.Init(x, y, speedX, speedY, type, 1, false, 25);
        return true;
    }
    default:
        return false;
    }
}

}  // namespace

void SpawnEnemies(int count, int type, double x, double y, int a5, int a6) {
    if (count < 1) return;
    int placed = 0;
    Reseed(platform::TimeGetTime());
    for (int i = 1; i < EnemyCount && placed != count; ++i) {
        Enemy& slot = enemies[i];
        if (!slot.inactive) continue;
        // Two draws that nothing uses; they move the generator on.
        Rand();
        Rand();
        if (PlaceEnemy(slot, type, placed, x, y, a5, a6)) placed += 1;
    }
}
