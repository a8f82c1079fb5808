// The objects with static lifetime that the folders below the game reach: the
// painter, the emitters the effect presets start, the pictures and the sound
// records. Their types are only named here, so graphics/, effects/ and
// objects/ can reach them without including the folders above; a user
// includes the header of each type it touches. The game's own objects are in
// game/World.h. The objects are defined in shell/AllObjects.cpp (in their
// order of construction) and game/Assets.cpp (pictures and sounds).
#pragma once
#include <cstdint>

#include "core/PictureFiles.h"
#include "core/SoundFiles.h"
#include "sonorix.h"

class Painter;
class ParticleSystem;
struct Picture;

constexpr int SparkEmitterCount = 20;
constexpr int ExplosionEmitterCount = 20;
constexpr int FlameEmitterCount = 10;

extern Painter painter;
extern ParticleSystem sparkEmitters[SparkEmitterCount];
extern ParticleSystem explosionEmitters[ExplosionEmitterCount];
extern ParticleSystem flameEmitters[FlameEmitterCount];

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
