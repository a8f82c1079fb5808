// The game's objects with static lifetime. They are all defined in one place,
// GlobalObjects.cpp, so they are constructed in this order and destroyed in
// the reverse one.
#pragma once

#include "effects/ParticleSystem.h"
#include "game/Level.h"
#include "graphics/BitmapFont.h"
#include "graphics/DisplayMode.h"
#include "graphics/Painter.h"
#include "input/InputSystem.h"
#include "objects/Enemy.h"
#include "objects/ExplosionTable.h"
#include "objects/PowerUp.h"
#include "objects/ShotTable.h"
#include "objects/Starfield.h"
#include "objects/Zuduzov.h"
#include "shell/ErrorReporter.h"

constexpr int PowerUpCount = 10;
constexpr int SparkEmitterCount = 20;
constexpr int ExplosionEmitterCount = 20;
constexpr int FlameEmitterCount = 10;
constexpr int EnemyCount = 80;

extern Painter painter;
extern InputSystem inputSystem;
extern Zuduzov zuduzov;
extern ErrorReporter errorReporter;
extern Starfield starfield;
extern BitmapFont fontYellow;
extern BitmapFont fontWhite;
extern ParticleSystem exhaustEmitters[2];
extern ShotTable shotTable;
extern ExplosionTable explosionTable;
extern PowerUp powerUps[PowerUpCount];
extern ParticleSystem sparkEmitters[SparkEmitterCount];
extern ParticleSystem explosionEmitters[ExplosionEmitterCount];
extern ParticleSystem flameEmitters[FlameEmitterCount];
extern Enemy enemies[EnemyCount];
extern Level level;

extern DisplayMode displayMode;   // 600 rows, 800 columns, 16 bits
