// The game's pictures, each fact in one place: the file, the smallest size the
// game's cells need, the colour key, and the cell grids the game draws from
// it. The art generator draws the pictures to these sizes and grids, the game
// loads and cuts them by them, and the art tests check the files against them.
#pragma once
#include <cstdint>

enum PictureId : int32_t {
    PictureFontWhite,
    PictureFontYellow,
    PictureSplash,
    PictureSplashEnd,
    PictureLogo,
    PictureQuarnet,
    PictureZuduzov,
    PictureStatus,
    PictureWaffen,
    PicturePowerUp,
    PictureExplo,
    PictureExplo2,
    PictureExplo5,
    PictureSmallScrap,
    PictureLargeScrap,
    PictureKamikaze,
    PictureJaeger,
    PictureSchrauber,
    PictureGoliathr,
    PictureCount
};

struct PictureFile {
    const char* path;  // the game's name of the file
    int32_t width;     // at least this size
    int32_t height;
    int32_t keyRed;  // the colour key (keyRed, 0, 0): the raw value that is see-through
};

// One file a line, in the order of PictureId.
// clang-format off
inline constexpr PictureFile PictureFiles[PictureCount] = {
    {"data\\bFontWeiss.bmp", 150, 135, 0},
    {"data\\bFontGelb.bmp", 150, 135, 0},
    {"data\\bSplash.bmp", 640, 263, 7},
    {"data\\bSplashEnd.bmp", 640, 400, 34},
    {"data\\bLogo.bmp", 400, 86, 0},
    {"data\\bQuarnet.bmp", 494, 42, 0},
    {"data\\bZuduzov.bmp", 300, 583, 0},
    {"data\\bStatus.bmp", 800, 309, 0},
    {"data\\bWaffen.bmp", 150, 275, 0},
    {"data\\bPowerUp.bmp", 250, 350, 0},
    {"data\\bExplo.bmp", 300, 300, 0},
    {"data\\bexplo2.bmp", 150, 90, 0},
    {"data\\bexplo5.bmp", 600, 450, 0},
    {"data\\bschrottklein.bmp", 125, 100, 0},
    {"data\\bschrottgross.bmp", 250, 200, 0},
    {"data\\bKamikaze.bmp", 100, 50, 0},
    {"data\\bJaeger.bmp", 335, 76, 0},
    {"data\\bSchrauber.bmp", 150, 150, 0},
    {"data\\bGoliathr.bmp", 136, 65, 0},
};
// clang-format on

// The display's palette picture, read when the display is created.
inline constexpr const char* PaletteFile = "data\\bPalette.bmp";

// A grid of equal cells on a sheet: frame f is the cell at column f % perRow,
// row f / perRow, counted from the origin. Frames 0 ... frameCount - 1 exist.
struct CellGrid {
    PictureId sheet;
    int32_t originX;
    int32_t originY;
    int32_t cellWidth;
    int32_t cellHeight;
    int32_t perRow;
    int32_t frameCount;
};

// The top-left corner of frame `frame` of a grid.
constexpr int32_t CellLeft(const CellGrid& grid, int32_t frame) {
    return grid.originX + frame % grid.perRow * grid.cellWidth;
}
constexpr int32_t CellTop(const CellGrid& grid, int32_t frame) {
    return grid.originY + frame / grid.perRow * grid.cellHeight;
}

// The glyphs in the order of BitmapFont::GlyphOf, ten to a row; the umlauts fill the ninth row.
inline constexpr CellGrid FontWhiteGlyphs = {PictureFontWhite, 0, 0, 15, 15, 10, 84};
inline constexpr CellGrid FontYellowGlyphs = {PictureFontYellow, 0, 0, 15, 15, 10, 84};

inline constexpr CellGrid SplashPicture = {PictureSplash, 0, 0, 640, 263, 1, 1};
inline constexpr CellGrid SplashEndPicture = {PictureSplashEnd, 0, 0, 640, 400, 1, 1};
inline constexpr CellGrid LogoPicture = {PictureLogo, 0, 0, 400, 86, 1, 1};
inline constexpr CellGrid QuarnetPicture = {PictureQuarnet, 0, 0, 494, 42, 1, 1};

// Six frames to a row per look: one to three guns, each also damaged.
inline constexpr CellGrid ShipCells = {PictureZuduzov, 0, 0, 100, 42, 3, 36};
inline constexpr CellGrid ShipHitFlashCell = {PictureZuduzov, 0, 543, 140, 40, 1, 1};

inline constexpr CellGrid StatusBarPicture = {PictureStatus, 0, 0, 800, 103, 1, 1};
inline constexpr CellGrid LivesDigitCells = {PictureStatus, 0, 103, 94, 103, 6, 10};

inline constexpr CellGrid PlayerLaserCell = {PictureWaffen, 0, 0, 30, 6, 1, 1};
inline constexpr CellGrid EnemyLaserCell = {PictureWaffen, 30, 0, 30, 6, 1, 1};
inline constexpr CellGrid JaegerLaserCell = {PictureWaffen, 60, 0, 13, 3, 1, 1};
inline constexpr CellGrid RisingShotCells = {PictureWaffen, 0, 76, 30, 18, 5, 6};
inline constexpr CellGrid FallingShotCells = {PictureWaffen, 0, 94, 30, 18, 5, 6};
// Eight directions and the flicker frame in between.
inline constexpr CellGrid RocketCells = {PictureWaffen, 0, 112, 20, 20, 4, 16};
// The rocket frames the game draws (Enemy::CurrentFrame); the other cells stay empty.
inline constexpr int RocketDrawnFrames[] = {0, 3, 5, 7, 8, 10, 11, 13, 15};
inline constexpr CellGrid EnergyBallCells = {PictureWaffen, 0, 200, 25, 25, 6, 18};

// The power-up kinds in order, open and as a capsule.
inline constexpr CellGrid OpenPowerUpCells[4] = {
    {PicturePowerUp, 0, 0, 25, 25, 10, 15},
    {PicturePowerUp, 0, 50, 25, 25, 10, 15},
    {PicturePowerUp, 0, 150, 25, 25, 10, 15},
    {PicturePowerUp, 0, 100, 25, 25, 10, 15},
};
inline constexpr CellGrid CapsuleCells[4] = {
    {PicturePowerUp, 0, 200, 25, 25, 4, 8},
    {PicturePowerUp, 0, 300, 25, 25, 4, 8},
    {PicturePowerUp, 100, 300, 25, 25, 4, 8},
    {PicturePowerUp, 100, 250, 25, 25, 4, 8},
};

inline constexpr CellGrid SmallExplosionCells = {PictureExplo2, 0, 0, 30, 30, 5, 11};
inline constexpr CellGrid MediumExplosionCells = {PictureExplo, 0, 0, 75, 75, 4, 16};
inline constexpr CellGrid LargeExplosionCells = {PictureExplo5, 0, 0, 150, 150, 4, 11};

// The enemies' cells are their width x height.
inline constexpr CellGrid SmallScrapCells = {PictureSmallScrap, 0, 0, 25, 25, 5, 20};
inline constexpr CellGrid LargeScrapCells = {PictureLargeScrap, 0, 0, 50, 50, 5, 20};
inline constexpr CellGrid KamikazeCells = {PictureKamikaze, 0, 0, 25, 25, 4, 7};
// Left-facing 0 ... 7 with the turn; right-facing 8, 9.
inline constexpr CellGrid JaegerCells = {PictureJaeger, 0, 0, 67, 38, 5, 10};
inline constexpr CellGrid SchrauberCells = {PictureSchrauber, 0, 0, 50, 50, 3, 9};
// Frame 1 is the muzzle flash after a launch.
inline constexpr CellGrid GoliathrCells = {PictureGoliathr, 0, 0, 68, 65, 2, 2};

// Every grid above, for the generator's contact sheet and the art tests.
inline constexpr CellGrid AllCellGrids[] = {
    FontWhiteGlyphs,     FontYellowGlyphs,    SplashPicture,
    SplashEndPicture,    LogoPicture,         QuarnetPicture,
    ShipCells,           ShipHitFlashCell,    StatusBarPicture,
    LivesDigitCells,     PlayerLaserCell,     EnemyLaserCell,
    JaegerLaserCell,     RisingShotCells,     FallingShotCells,
    RocketCells,         EnergyBallCells,     OpenPowerUpCells[0],
    OpenPowerUpCells[1], OpenPowerUpCells[2], OpenPowerUpCells[3],
    CapsuleCells[0],     CapsuleCells[1],     CapsuleCells[2],
    CapsuleCells[3],     SmallExplosionCells, MediumExplosionCells,
    LargeExplosionCells, SmallScrapCells,     LargeScrapCells,
    KamikazeCells,       JaegerCells,         SchrauberCells,
    GoliathrCells,
};
