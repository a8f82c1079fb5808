/*
 * Places explosions and sparks at an enemy's middle, found as its position plus half its size and
 * cut to whole pixels.
 */
#include "game/CentreBlasts.h"

#include "core/GameObjects.h"
#include "core/Random.h"
#include "effects/EffectPresets.h"
#include "game/World.h"
#include "objects/Enemy.h"
#include "objects/ExplosionTable.h"

namespace {

int CentreX(const Enemy& enemy) { return static_cast<int>(enemy.x + enemy.width / 2); }
int CentreY(const Enemy& enemy) { return static_cast<int>(enemy.y + enemy.height / 2); }

}  // namespace

void ExplosionAtCentre(const Enemy& enemy, int kind, int distance) {
    explosionTable.AddExplosion(static_cast<int>(enemy.x + enemy.width / 2 - distance),
                                static_cast<int>(enemy.y + enemy.height / 2 - distance), kind);
}

// The remainder needs a non-zero extraRange: 50 gives 0 to 49 extra particles.
void SparksAtCentre(const Enemy& enemy, int extraRange) {
    const int extra = Rand() % extraRange;
    const int life = Rand() % 10 + 20;
    ExplosionSparks(CentreX(enemy), CentreY(enemy), extra, life);
}
