/*
 * Builds the collision boxes from object positions and tests two boxes for overlap.
 */
#include "game/Overlap.h"

#include "objects/Enemy.h"
#include "objects/PowerUp.h"
#include "objects/ShotTable.h"
#include "objects/Zuduzov.h"

bool Overlap(const platform::Rect& a, const platform::Rect& b) {
    // The ship parked at x = -200 has its box at -195, so it fails here.
    if (a.left < 0 || a.top < 0 || b.left < 0 || b.top < 0) return false;
    return a.right > b.left && a.left < b.right && a.bottom > b.top && a.top < b.bottom;
}

platform::Rect ShipBox(const Zuduzov& ship) {
    return {ship.x + 5, ship.y + 5, ship.x + 95, ship.y + 50};
}

platform::Rect EnemyBox(const Enemy& enemy) {
    // An enemy 100 wide at x = 200 gets left 225 and right 225 + 100 - 25 = 300, its own right
    // edge.
    const int32_t left = static_cast<int32_t>(enemy.x + enemy.width / 4);
    const int32_t top = static_cast<int32_t>(enemy.y + enemy.height / 4);
    return {left, top, left + enemy.width - enemy.width / 4, top + enemy.height - enemy.height / 4};
}

platform::Rect ShotBox(const Shot& shot) { return {shot.x, shot.y, shot.x + 22, shot.y + 5}; }

platform::Rect PowerUpBox(const PowerUp& powerUp) {
    return {powerUp.x, powerUp.y, powerUp.x + 25, powerUp.y + 25};
}
