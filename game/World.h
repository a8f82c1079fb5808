// The game's own objects with static lifetime: the ship, the star field, the
// tables of shots, explosions and power-ups, the enemies, the script, the
// ship's exhaust, the fonts and the error reporter. Their types are only
// named here; a user includes the header of each type it touches. They are
// defined in shell/AllObjects.cpp, in their order of construction.
#pragma once

#include "core/GameObjects.h"

class Zuduzov;
class ErrorReporter;
class Starfield;
class BitmapFont;
class ShotTable;
class ExplosionTable;
class PowerUp;
class Enemy;
class Level;

constexpr int PowerUpCount = 10;
constexpr int EnemyCount = 80;

extern Zuduzov zuduzov;
extern ErrorReporter errorReporter;
extern Starfield starfield;
extern BitmapFont fontYellow;
extern BitmapFont fontWhite;
extern ParticleSystem exhaustEmitters[2];
extern ShotTable shotTable;
extern ExplosionTable explosionTable;
extern PowerUp powerUps[PowerUpCount];
extern Enemy enemies[EnemyCount];
extern Level level;
