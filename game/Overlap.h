// The rectangle test behind every collision, and the collision boxes.
#pragma once

#include "platform/Types.h"

class Zuduzov;
class Enemy;
struct Shot;
class PowerUp;

// False when a box begins left of or above the field (negative left or top
// of either box): the lost ship is parked at x = -200 to take it out of play.
// Otherwise true when the boxes overlap, all edges compared strictly.
bool Overlap(const platform::Rect& a, const platform::Rect& b);

platform::Rect ShipBox(const Zuduzov& ship);
// Drops the top-left quarter margin only; ends at the enemy's right and bottom.
platform::Rect EnemyBox(const Enemy& enemy);
platform::Rect ShotBox(const Shot& shot);
platform::Rect PowerUpBox(const PowerUp& powerUp);
