#include "game/Assets.h"

#include <iterator>

#include "core/GlobalObjects.h"
#include "core/ShellState.h"
#include "game/ErrorReporter.h"
#include "game/Level.h"
#include "graphics/BitmapFont.h"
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

struct PictureGlobal {
    Picture* picture;
    PictureId file;
    const char* message;  // shown when the picture cannot be loaded
};

constexpr PictureGlobal startUpPictures[] = {
    {&bSplash, PictureSplash, "error menuebild"},
    {&bZuduzov, PictureZuduzov, "error gleiterbilder"},
    {&bLogo, PictureLogo, "error logo"},
    {&bQuarnet, PictureQuarnet, "error qn"},
    {&bSplashEnd, PictureSplashEnd, "error endbild"},
    {&bStatus, PictureStatus, "error statusleiste"},
    {&bWaffen, PictureWaffen, "error schuessebilder"},
    {&bExplo, PictureExplo, "error explogleiter1"},
    {&bPowerUp, PicturePowerUp, "error powerupalle"},
    {&bexplo2, PictureExplo2, "error explo2"},
    {&bexplo5, PictureExplo5, "error explo5"},
    {&bschrottklein, PictureSmallScrap, "error bschrottklein"},
    {&bschrottgross, PictureLargeScrap, "error bschrottgross"},
};

// The enemy types that may need a picture, in the order of typeNeeded.
constexpr int neededTypes[] = {EnemyKamikaze, EnemyJaeger,  EnemySchrauber, EnemyLaserWeaver,
                               EnemyCarrier,  EnemyGunship, EnemyRudized};
static_assert(std::size(neededTypes) == std::size(typeNeeded), "a flag for each type");

struct EnemyPicture {
    PictureGlobal global;
    int type;
};

constexpr EnemyPicture enemyPictures[] = {
    {{&bSchrauber, PictureSchrauber, "error schrauber"}, EnemySchrauber},
    {{&bJaeger, PictureJaeger, "error jaeger"}, EnemyJaeger},
    {{&bKamikaze, PictureKamikaze, "error kamikaze"}, EnemyKamikaze},
    {{&bGoliathr, PictureGoliathr, "error goliathr"}, EnemyRudized},
};

// A picture that loaded but is smaller than what the game draws from it
// would draw nothing there: it stays, and the player is told.
void CheckSize(platform::Surface* surface, const char* message, const PictureFile& file) {
    platform::SurfaceDesc desc;
    if (surface == nullptr || platform::Failed(surface->GetSurfaceDesc(&desc))) return;
    if (desc.width < file.width || desc.height < file.height)
        errorReporter.ReportPictureTooSmall(message, file.path, desc.width, desc.height, file.width,
                                            file.height, mainWindow);
}

void LoadPicture(const PictureGlobal& global) {
    const PictureFile& file = PictureFiles[global.file];
    if (global.picture->Load(&painter, file.path, file.keyRed, 0, 0) == 0)
        errorReporter.ReportPictureError(global.message, file.path, mainWindow);
    else CheckSize(global.picture->surface, global.message, file);
}

struct FontGlobal {
    BitmapFont* font;
    const CellGrid& glyphs;
    const char* message;
};

const FontGlobal fonts[] = {
    {&fontYellow, FontYellowGlyphs, "error bFontGelb"},
    {&fontWhite, FontWhiteGlyphs, "error bFontWeiss"},
};

uint8_t* TypeNeededFlag(int type) {
    for (size_t i = 0; i < std::size(neededTypes); ++i)
        if (neededTypes[i] == type) return &typeNeeded[i];
    return nullptr;
}

}  // namespace

Picture* PictureOf(PictureId id) {
    for (const PictureGlobal& global : startUpPictures)
        if (global.file == id) return global.picture;
    for (const EnemyPicture& picture : enemyPictures)
        if (picture.global.file == id) return picture.global.picture;
    return nullptr;
}

void LoadPictures() {
    for (const PictureGlobal& global : startUpPictures) LoadPicture(global);
}

void LoadFonts() {
    for (const FontGlobal& global : fonts) {
        const CellGrid& glyphs = global.glyphs;
        const PictureFile& file = PictureFiles[glyphs.sheet];
        if (global.font->Load(&painter, file.path, glyphs.cellWidth, glyphs.cellHeight,
                              glyphs.perRow, file.keyRed, 0, 0) == 0)
            errorReporter.ReportPictureError(global.message, file.path, mainWindow);
        else CheckSize(global.font->surface, global.message, file);
    }
}

void LoadEnemyPictures() {
    for (uint8_t& flag : typeNeeded) flag = 0;
    for (int32_t r = 0; r < level.recordCount; ++r)
        for (int type = 0; type < LevelTypeCount; ++type)
            if (level.records[r].typeUsed[type] != 0)
                if (uint8_t* flag = TypeNeededFlag(type)) *flag = 1;
    for (const EnemyPicture& picture : enemyPictures)
        if (*TypeNeededFlag(picture.type) != 0) LoadPicture(picture.global);
}

void ReleaseEnemyPictures() {
    for (const EnemyPicture& picture : enemyPictures) picture.global.picture->Release();
}

void ReleaseAssets() {
    Picture* const releaseOrder[] = {&bZuduzov, &bStatus,    &bWaffen,  &bExplo,    &bexplo2,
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
