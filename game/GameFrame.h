// One frame of game logic: script, ship, enemies, shots, collisions, waves.
// Draws nothing.
#pragma once

bool GameFrame();
