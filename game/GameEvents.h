// The events that start, end and shake a game.
#pragma once

// Reads the level file and sets up a new game. False (and nothing started)
// when the level cannot be loaded or holds no record; the caller stays on the
// title then.
bool NewGame();
bool EndGame();
// Destroys every enemy on the field (no points, no scrap) and shakes the screen.
void MegaBomb();
// New random shake offsets in -amplitude/2 ... amplitude - 1 - amplitude/2.
void ShakeScreen(int amplitude);
