#include "game/Assets.h"

#include "core/GlobalObjects.h"
#include "core/ShellState.h"
#include "game/Level.h"
#include "graphics/Painter.h"
#include "graphics/Picture.h"
#include "objects/EnemyTypes.h"
#include "platform/Window.h"

Picture bSplash, bZuduzov, bLogo, bQuarnet, bSplashEnd, bStatus, bWaffen, bExplo, bPowerUp, bexplo2,
    bexplo5, bschrottklein, bschrottgross;
Picture bSchrauber, bJaeger, bKamikaze, bGoliathr;

SoundStruct sounds[SoundRecordCount];
StreamStruct titleMusic;
StreamStruct gameMusic;
bool soundDeviceOpen = false;

uint8_t typeNeeded[7];

namespace {

struct PictureFile {
    Picture* picture;
    const char* fileName;
    int keyRed;
    const char* message;   // shown when the picture cannot be loaded
};

constexpr PictureFile startUpPictures[] = {
    {&bSplash, "data\\bSplash.bmp", 7, "error menuebild"},
    {&bZuduzov, "data\\bZuduzov.bmp", 0, "error gleiterbilder"},
    {&bLogo, "data\\bLogo.bmp", 0, "error logo"},
    {&bQuarnet, "data\\bQuarnet.bmp", 0, "error qn"},
    {&bSplashEnd, "data\\bSplashEnd.bmp", 34, "error endbild"},
    {&bStatus, "data\\bStatus.bmp", 0, "error statusleiste"},
    {&bWaffen, "data\\bWaffen.bmp", 0, "error schuessebilder"},
    {&bExplo, "data\\bExplo.bmp", 0, "error explogleiter1"},
    {&bPowerUp, "data\\bPowerUp.bmp", 0, "error powerupalle"},
    {&bexplo2, "data\\bexplo2.bmp", 0, "error explo2"},
    {&bexplo5, "data\\bexplo5.bmp", 0, "error explo5"},
    {&bschrottklein, "data\\bschrottklein.bmp", 0, "error bschrottklein"},
    {&bschrottgross, "data\\bschrottgross.bmp", 0, "error bschrottgross"},
};

// The enemy types that may need a picture, in the order of typeNeeded.
constexpr int neededTypes[] = {EnemyKamikaze, EnemyJaeger,  EnemySchrauber, EnemyLaserWeaver,
                               EnemyCarrier,  EnemyGunship, EnemyRudized};

struct EnemyPictureFile {
    PictureFile file;
    int type;
};

constexpr EnemyPictureFile enemyPictures[] = {
    {{&bSchrauber, "data\\bSchrauber.bmp", 0, "error schrauber"}, EnemySchrauber},
    {{&bJaeger, "data\\bJaeger.bmp", 0, "error jaeger"}, EnemyJaeger},
    {{&bKamikaze, "data\\bKamikaze.bmp", 0, "error kamikaze"}, EnemyKamikaze},
    {{&bGoliathr, "data\\bGoliathr.bmp", 0, "error goliathr"}, EnemyRudized},
};

void LoadPicture(const PictureFile& file) {
    if (file.picture->Load(&painter, file.fileName, file.keyRed, 0, 0) == 0)
        platform::MessageBox(mainWindow, file.message, "Meldung", platform::MB_OK);
}

uint8_t* TypeNeededFlag(int type) {
    for (int i = 0; i < 7; ++i)
        if (neededTypes[i] == type) return &typeNeeded[i];
    return nullptr;
}

}  // namespace

void LoadPictures() {
    for (const PictureFile& file : startUpPictures) LoadPicture(file);
}

void LoadEnemyPictures() {
    for (uint8_t& flag : typeNeeded) flag = 0;
    for (int32_t r = 0; r < level.recordCount; ++r)
        for (int type = 0; type < LevelTypeCount; ++type)
            if (level.records[r].typeUsed[type] != 0)
                if (uint8_t* flag = TypeNeededFlag(type)) *flag = 1;
    for (const EnemyPictureFile& picture : enemyPictures)
        if (*TypeNeededFlag(picture.type) != 0) LoadPicture(picture.file);
}

void ReleaseEnemyPictures() {
    for (const EnemyPictureFile& picture : enemyPictures) picture.file.picture->Release();
}

void ReleaseAssets() {
    Picture* const releaseOrder[] = {&bZuduzov, &bStatus,    &bWaffen,  &bExplo,   &bexplo2,
                                     &bPowerUp, &bSchrauber, &bJaeger,  &bKamikaze, &bGoliathr,
                                     &bexplo5,  &bSplash,    &bQuarnet, &bLogo};
    for (Picture* picture : releaseOrder) picture->Release();

    StopDirectSoundStream(&titleMusic);
    StopDirectSoundStream(&gameMusic);
    for (StreamStruct* music : {&titleMusic, &gameMusic}) {
        if (music->buffer != nullptr) {
            music->buffer->Stop();
            music->buffer->Release();
            music->buffer = nullptr;
        }
    }
}
