// Loading and releasing the pictures and sound records of core/GlobalObjects.h.
#pragma once
#include <cstdint>

#include "core/GameObjects.h"
#include "graphics/Picture.h"

// The start-up pictures; each failure shows its own message, naming the
// file and why, and so does a picture smaller than the game draws from.
void LoadPictures();
// The two fonts, reported like the pictures.
void LoadFonts();
// The pictures of the enemy kinds that the current script uses, in the
// order of EnemyKinds.
void LoadEnemyPictures();
// The end of a game gives the enemy pictures back.
void ReleaseEnemyPictures();
// The end of the program: pictures and music streams.
void ReleaseAssets();
