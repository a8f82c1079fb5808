/*
 * Loads and releases pictures and fonts from tables that pair each destination object with its
 * file, its error text and, for pictures, the smallest usable size. The start-up pictures and the
 * fonts load unconditionally. Enemy pictures depend on the level, whose records must be filled in
 * before LoadEnemyPictures scans them into typeNeeded. A failed load is reported and the loops
 * carry on with the next file.
 */
#include "shell/Assets.h"

#include "shell/GlobalObjects.h"
#include "shell/ShellState.h"

Picture bSplash, bZuduzov, bLogo, bQuarnet, bSplashEnd, bStatus, bWaffen, bExplo, bPowerUp, bexplo2,
    bexplo5, bschrottklein, bschrottgross;
Picture bSchrauber, bJaeger, bKamikaze, bGoliathr;

SoundStruct sounds[SoundRecordCount];
StreamStruct titleMusic;
StreamStruct gameMusic;
bool soundDeviceOpen = false;

// Runs parallel to neededTypes: index 0 stands for type 2 and index 5 for type 8, so both arrays
// must keep the same length and order.
uint8_t typeNeeded[7];

namespace {

struct PictureFile {
    Picture* picture;
    const char* fileName;
    // Passed to Load with two zeros after it; 7 for bSplash, 34 for bSplashEnd and 0 in the other
    // rows.
    int keyRed;
    const char* message;   // shown when the picture cannot be loaded
    int neededWidth;       // the cells the game draws from reach this far
    int neededHeight;
};

constexpr PictureFile startUpPictures[] = {
    {&bSplash, "data\\bSplash.bmp", 7, "error menuebild", 640, 263},
    {&bZuduzov, "data\\bZuduzov.bmp", 0, "error gleiterbilder", 300, 583},
    {&bLogo, "data\\bLogo.bmp", 0, "error logo", 400, 86},
    {&bQuarnet, "data\\bQuarnet.bmp", 0, "error qn", 494, 42},
    {&bSplashEnd, "data\\bSplashEnd.bmp", 34, "error endbild", 640, 400},
    {&bStatus, "data\\bStatus.bmp", 0, "error statusleiste", 800, 309},
    {&bWaffen, "data\\bWaffen.bmp", 0, "error schuessebilder", 150, 275},
    {&bExplo, "data\\bExplo.bmp", 0, "error explogleiter1", 300, 300},
    {&bPowerUp, "data\\bPowerUp.bmp", 0, "error powerupalle", 250, 350},
    {&bexplo2, "data\\bexplo2.bmp", 0, "error explo2", 150, 90},
    {&bexplo5, "data\\bexplo5.bmp", 0, "error explo5", 600, 450},
    {&bschrottklein, "data\\bschrottklein.bmp", 0, "error bschrottklein", 125, 100},
    {&bschrottgross, "data\\bschrottgross.bmp", 0, "error bschrottgross", 250, 200},
};

// The enemy types that may need a picture, in the order of typeNeeded.
constexpr int neededTypes[] = {2, 3, 4, 5, 6, 8, 9};

// The type must also be listed in neededTypes, because LoadEnemyPictures dereferences the flag it
// looks up without a null test.
struct EnemyPictureFile {
    PictureFile file;
    int type;
};

constexpr EnemyPictureFile enemyPictures[] = {
    {{&bSchrauber, "data\\bSchrauber.bmp", 0, "error schrauber", 150, 150}, 4},
    {{&bJaeger, "data\\bJaeger.bmp", 0, "error jaeger", 335, 76}, 3},
    {{&bKamikaze, "data\\bKamikaze.bmp", 0, "error kamikaze", 100, 50}, 2},
    {{&bGoliathr, "data\\bGoliathr.bmp", 0, "error goliathr", 136, 65}, 9},
};

struct FontFile {
    BitmapFont* font;
    const char* fileName;
    const char* message;
};

// 77 glyphs of 15 x 15, ten a row.
constexpr int FontWidth = 150;
// 77 glyphs at ten a row take eight rows, the last holding seven, and 8 x 15 = 120.
constexpr int FontHeight = 120;
const FontFile fontFiles[] = {
    {&fontYellow, "data\\bFontGelb.bmp", "error bFontGelb"},
    {&fontWhite, "data\\bFontWeiss.bmp", "error bFontWeiss"},
};

// A picture that loaded but is smaller than what the game draws from it
// would draw nothing there: it stays, and the player is told.
void CheckSize(platform::Surface* surface, const char* message, const char* fileName,
               int neededWidth, int neededHeight) {
    platform::SurfaceDesc desc;
    // With no surface or no description there is no size to compare, so nothing is reported.
    if (surface == nullptr || platform::Failed(surface->GetSurfaceDesc(&desc))) return;
    if (desc.width < neededWidth || desc.height < neededHeight)
        errorReporter.ReportPictureTooSmall(message, fileName, desc.width, desc.height,
                                            neededWidth, neededHeight, mainWindow);
}

void LoadPicture(const PictureFile& file) {
    // Load answers 0 on failure. Returning early skips the size check, so one file never gives
    // both messages.
    if (file.picture->Load(&painter, file.fileName, file.keyRed, 0, 0) == 0) {
        errorReporter.ReportPictureError(file.message, file.fileName, mainWindow);
        return;
    }
    CheckSize(file.picture->surface, file.message, file.fileName, file.neededWidth,
              file.neededHeight);
}

// Gives null for a type without a flag, such as 0 or 7; the scan of the level relies on that to
// skip such types.
uint8_t* TypeNeededFlag(int type) {
    for (int i = 0; i < 7; ++i)
        if (neededTypes[i] == type) return &typeNeeded[i];
    return nullptr;
}

}  // namespace

void LoadPictures() {
    for (const PictureFile& file : startUpPictures) LoadPicture(file);
}

void LoadFonts() {
    for (const FontFile& file : fontFiles) {
        if (file.font->Load(&painter, file.fileName, 15, 15, 10, 0, 0, 0) == 0)
            errorReporter.ReportPictureError(file.message, file.fileName, mainWindow);
        else
            CheckSize(file.font->surface, file.message, file.fileName, FontWidth, FontHeight);
    }
}

void LoadEnemyPictures() {
    // Flags left from the previous level would otherwise load pictures that this one does not use.
    for (uint8_t& flag : typeNeeded) flag = 0;
    // The index into typeUsed is the type number itself, so a record with typeUsed[9] set raises
    // typeNeeded[6] and bGoliathr gets loaded.
    for (int32_t r = 0; r < level.recordCount; ++r)
        for (int type = 0; type < 15; ++type)
            if (level.records[r].typeUsed[type] != 0)
                if (uint8_t* flag = TypeNeededFlag(type)) *flag = 1;
    for (const EnemyPictureFile& picture : enemyPictures)
        if (*TypeNeededFlag(picture.type) != 0) LoadPicture(picture.file);
}

void ReleaseEnemyPictures() {
    // Goes through the whole table whatever typeNeeded says, so Release is also called on pictures
    // that this level did not load.
    for (const EnemyPictureFile& picture : enemyPictures) picture.file.picture->Release();
}

void ReleaseAssets() {
    // Includes the enemy pictures, so the program can end in the middle of a game without
    // ReleaseEnemyPictures having run.
    Picture* const releaseOrder[] = {&bZuduzov, &bStatus,    &bWaffen,  &bExplo,   &bexplo2,
                                     &bPowerUp, &bSchrauber, &bJaeger,  &bKamikaze, &bGoliathr,
                                     &bexplo5,  &bSplash,    &bQuarnet, &bLogo};
    for (Picture* picture : releaseOrder) picture->Release();

    // Both streams are stopped before either buffer is released, so that no stream is left running
    // on a buffer that is gone.
    StopDirectSoundStream(&titleMusic);
    StopDirectSoundStream(&gameMusic);
    for (StreamStruct* music : {&titleMusic, &gameMusic}) {
        if (music->buffer != nullptr) {
            music->buffer->Stop();
            music->buffer->Release();
            // The cleared pointer makes a second call skip this buffer instead of releasing it
            // twice.
            music->buffer = nullptr;
        }
    }
}
