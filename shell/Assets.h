// The pictures and sound records of the game, and their loading and release.
#pragma once
#include <cstdint>

#include "graphics/Picture.h"
#include "sonorix.h"

// Start-up pictures
extern Picture bSplash, bZuduzov, bLogo, bQuarnet, bSplashEnd, bStatus, bWaffen, bExplo, bPowerUp,
    bexplo2, bexplo5, bschrottklein, bschrottgross;
// Per-game enemy pictures
extern Picture bSchrauber, bJaeger, bKamikaze, bGoliathr;

constexpr int SoundRecordCount = 20;
extern SoundStruct sounds[SoundRecordCount];
extern StreamStruct titleMusic;
extern StreamStruct gameMusic;
// False when the sound device could not be opened; then no sound is loaded.
extern bool soundDeviceOpen;

// Sound record indices
enum SoundIndex : int {
    SoundLaser = 0,
    SoundShipHit = 1,
    SoundExplosion = 2,
    SoundKamikaze = 3,
    SoundBeep = 4,
    SoundJaegerShot = 5,
    SoundEnemyShot = 6,
    SoundRocket = 7,
    SoundMegaBomb = 10,
    SoundStart = 11,
    SoundEngine = 14,
    SoundText = 17,
};

// Enemy types 2, 3, 4, 5, 6, 8, 9 that the current script uses.
extern uint8_t typeNeeded[7];

// The start-up pictures; each failure shows its own message, naming the
// file and why, and so does a picture smaller than the game draws from.
void LoadPictures();
// The two fonts, reported like the pictures.
void LoadFonts();
// The pictures of the enemy types that the current script uses.
void LoadEnemyPictures();
// The end of a game gives the enemy pictures back.
void ReleaseEnemyPictures();
// The end of the program: pictures and music streams.
void ReleaseAssets();
