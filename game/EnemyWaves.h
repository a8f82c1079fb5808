// The wave spawner: the one way enemies enter play.
#pragma once

// Puts up to `count` enemies of `type` (an EnemyType) into free enemy slots,
// each placed by its type's row of the placement table. The position is used
// only by the types that take it from the caller (drones, gunships, the
// Rudized I, rockets, scrap), the speeds only by drones, gunships, rockets and
// the Rudized I (which takes speedX for both).
void SpawnEnemies(int count, int type, double x, double y, int speedX, int speedY);
