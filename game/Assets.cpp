/*
 * Defines the game's global pictures, sounds and music streams, and loads and releases the
 * pictures from tables. LoadPictures and LoadFonts walk fixed tables, while LoadEnemyPictures
 * walks EnemyKinds and takes only the rows the current script needs, so the level must be read
 * before it. The loaders return nothing: a picture that is missing or too small is passed to
 * errorReporter. PictureOf searches the same tables to turn a picture id into its global object.
 * Enemy pictures can be released on their own, and ReleaseAssets also shuts down the two music
 * streams.
 */
#include "game/Assets.h"

#include <iterator>

#include "core/GameObjects.h"
#include "core/ShellState.h"
#include "game/ErrorReporter.h"
#include "game/Level.h"
#include "game/World.h"
#include "graphics/BitmapFont.h"
#include "graphics/Painter.h"
#include "graphics/Picture.h"
#include "objects/EnemyKinds.h"
#include "platform/Window.h"

Picture bSplash, bZuduzov, bLogo, bQuarnet, bSplashEnd, bStatus, bWaffen, bExplo, bPowerUp, bexplo2,
    bexplo5, bschrottklein, bschrottgross;

SoundStruct sounds[SoundRecordCount];
StreamStruct titleMusic;
StreamStruct gameMusic;
bool soundDeviceOpen = false;

namespace {

// Ties a global picture to its entry in PictureFiles and to the message for a failed load.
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

// The pictures loaded for each game, one for each row of EnemyKinds with a
// picture message; the others stay empty.
Picture enemyPictures[std::size(EnemyKinds)];

// The row number is the link between a kind and its picture: enemyPictures has exactly one slot
// for each row of EnemyKinds, in the same order.
PictureGlobal EnemyPictureGlobal(size_t row) {
    const EnemyKind& kind = EnemyKinds[row];
    return {&enemyPictures[row], kind.sprite->sheet, kind.pictureMessage};
}

// A null message marks a kind for which nothing is loaded here; its slot is passed over by the
// loader and by PictureOf.
bool HasOwnPicture(const EnemyKind& kind) { return kind.pictureMessage != nullptr; }

// ScriptUses takes a kind's type as an index into typeUsed, so a type of LevelTypeCount or more
// would read past the counted types. The check runs at compile time.
constexpr bool EveryKindFitsTheScript() {
    for (const EnemyKind& kind : EnemyKinds)
        if (kind.type >= LevelTypeCount) return false;
    return true;
}
static_assert(EveryKindFitsTheScript(), "a script counts types 0 ... LevelTypeCount - 1");

// Whether any step of the script places or counts the type.
bool ScriptUses(int32_t type) {
    // One step with a nonzero entry is enough. With no records the answer is false, and no enemy
    // picture would be loaded.
    for (int32_t r = 0; r < level.recordCount; ++r)
        if (level.records[r].typeUsed[type] != 0) return true;
    return false;
}

// A picture that loaded but is smaller than what the game draws from it
// would draw nothing there: it stays, and the player is told.
void CheckSize(platform::Surface* surface, const char* message, const PictureFile& file) {
    platform::SurfaceDesc desc;
    // Without a surface or its description there is nothing to compare, so the check ends
    // silently.
    if (surface == nullptr || platform::Failed(surface->GetSurfaceDesc(&desc))) return;
    // One short side is enough for a report: where 640 x 480 is expected, 640 x 400 is reported,
    // while 800 x 600 passes.
    if (desc.width < file.width || desc.height < file.height)
        errorReporter.ReportPictureTooSmall(message, file.path, desc.width, desc.height, file.width,
                                            file.height, shellState.mainWindow);
}

void LoadPicture(const PictureGlobal& global) {
    const PictureFile& file = PictureFiles[global.file];
    // Load gives 0 on failure. Only a loaded picture has its size checked, so one picture never
    // causes both reports.
    if (global.picture->Load(&painter, file.path, file.keyRed, 0, 0) == 0)
        errorReporter.ReportPictureError(global.message, file.path, shellState.mainWindow);
    else CheckSize(global.picture->surface, global.message, file);
}

struct FontGlobal {
    BitmapFont* font;
    // The grid supplies both the sheet to load and the cell layout used to cut it, so the two
    // cannot disagree.
    const CellGrid& glyphs;
    const char* message;
};

const FontGlobal fonts[] = {
    {&fontYellow, FontYellowGlyphs, "error bFontGelb"},
    {&fontWhite, FontWhiteGlyphs, "error bFontWeiss"},
};

}  // namespace

// The result is the global object whether or not its picture has been loaded; an id in neither
// table gives null.
Picture* PictureOf(PictureId id) {
    for (const PictureGlobal& global : startUpPictures)
        if (global.file == id) return global.picture;
    for (size_t row = 0; row < std::size(EnemyKinds); ++row)
        if (HasOwnPicture(EnemyKinds[row]) && EnemyKinds[row].sprite->sheet == id)
            return &enemyPictures[row];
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
            errorReporter.ReportPictureError(global.message, file.path, shellState.mainWindow);
        else CheckSize(global.font->surface, global.message, file);
    }
}

void LoadEnemyPictures() {
    for (size_t row = 0; row < std::size(EnemyKinds); ++row)
        if (HasOwnPicture(EnemyKinds[row]) && ScriptUses(EnemyKinds[row].type))
            LoadPicture(EnemyPictureGlobal(row));
}

void ReleaseEnemyPictures() {
    // Every slot is released, including those the last script left unloaded.
    for (Picture& picture : enemyPictures) picture.Release();
}

void ReleaseAssets() {
    for (Picture* picture : {&bZuduzov, &bStatus, &bWaffen, &bExplo, &bexplo2, &bPowerUp})
        picture->Release();
    ReleaseEnemyPictures();
    for (Picture* picture : {&bexplo5, &bSplash, &bQuarnet, &bLogo}) picture->Release();

    // The streams are stopped before their buffers are released below.
    StopDirectSoundStream(&titleMusic);
    StopDirectSoundStream(&gameMusic);
    for (StreamStruct* music : {&titleMusic, &gameMusic}) {
        if (music->buffer != nullptr) {
            music->buffer->Stop();
            music->buffer->Release();
            // Cleared so that a second call does not release the buffer again.
            music->buffer = nullptr;
        }
    }
}
