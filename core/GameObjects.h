// The declarations of the game's objects with static lifetime: the devices,
// the game objects and their tables, the pictures and the sound records.
// Their types are only named here, so every folder of the game can reach them
// without including the folders above; a user includes the header of each
// type it touches. The objects are defined in shell/GlobalObjects.cpp (in
// their order of construction) and game/Assets.cpp (pictures and sounds).
#pragma once
#include <cstdint>

#include "core/PictureFiles.h"
#include "core/SoundFiles.h"
#include "sonorix.h"

class Painter;
class InputSystem;
class Zuduzov;
class ErrorReporter;
class Starfield;
class BitmapFont;
class ParticleSystem;
class ShotTable;
class ExplosionTable;
class PowerUp;
class Enemy;
class Level;
struct DisplayMode;
struct Picture;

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

extern DisplayMode displayMode;  // 600 rows, 800 columns, 16 bits

// Start-up pictures
extern Picture bSplash, bZuduzov, bLogo, bQuarnet, bSplashEnd, bStatus, bWaffen, bExplo, bPowerUp,
    bexplo2, bexplo5, bschrottklein, bschrottgross;
// The picture that holds a picture file, the per-game enemy pictures
// included; nullptr for the fonts, which hold their own.
Picture* PictureOf(PictureId id);

constexpr int SoundRecordCount = 20;
extern SoundStruct sounds[SoundRecordCount];
extern StreamStruct titleMusic;
extern StreamStruct gameMusic;
// False when the sound device could not be opened; then no sound is loaded.
extern bool soundDeviceOpen;
