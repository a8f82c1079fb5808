// One frame of game logic: script, ship, enemies, shots, collisions, waves.
// Draws nothing.
#pragma once

struct LevelRecord;

void GameFrame();

// The current script step. Needs a level of at least one record: NewGame
// starts no game on an empty one, and the script never moves past the last.
const LevelRecord& CurrentStep();
