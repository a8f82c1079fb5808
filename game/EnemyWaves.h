// The wave spawner: the one way enemies enter play.
#pragma once

// Puts up to `count` enemies of `type` into free enemy slots, each placed by
// its type's row of the placement table. x, y, a5 and a6 are used only by the
// types that take their position or speeds from the caller.
void SpawnEnemies(int count, int type, double x, double y, int a5, int a6);
