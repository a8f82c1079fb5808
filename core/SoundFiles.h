// The game's sounds, each fact in one place: the sound record each effect is
// loaded into and the file it comes from. The sound generator writes these
// files, the game loads them, and the sound tests check them.
#pragma once
#include <cstdint>

// The sound records by index; the others of the 20 stay empty.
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

struct SoundFile {
    SoundIndex record;
    const char* path;  // the game's name of the file; the sound library keeps the pointer
};

// The effects in the order start-up loads them.
// clang-format off
inline constexpr SoundFile EffectFiles[] = {
    {SoundLaser, "data\\laser.qnw"},
    {SoundShipHit, "data\\lazerzap.qnw"},
    {SoundExplosion, "data\\lightnng.qnw"},
    {SoundRocket, "data\\rakete.qnw"},
    {SoundJaegerShot, "data\\jaegerschuss.qnw"},
    {SoundEnemyShot, "data\\schrauberschuss.qnw"},
    {SoundKamikaze, "data\\kamika.qnw"},
    {SoundMegaBomb, "data\\megabomb.qnw"},
    {SoundBeep, "data\\beepkrass.qnw"},
    {SoundText, "data\\text.qnw"},
    {SoundEngine, "data\\antrieb1.qnw"},
};
// clang-format on
// The intro loads the start sound itself, just before it plays it.
inline constexpr SoundFile StartSoundFile = {SoundStart, "data\\startsound2.qnw"};

// The file of an effect's record or the start sound's; nullptr for the others.
constexpr const char* SoundPathOf(SoundIndex record) {
    if (record == StartSoundFile.record) return StartSoundFile.path;
    for (const SoundFile& file : EffectFiles)
        if (file.record == record) return file.path;
    return nullptr;
}

// The two streamed music tracks.
inline constexpr const char* TitleMusicFile = "data\\menuemusik.qnw";
inline constexpr const char* GameMusicFile = "data\\spielmusik.qnw";
