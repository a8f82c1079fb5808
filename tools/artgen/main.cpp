// artgen OUT_DIR PREVIEW_PNG ICON_DIR: draws every picture of the game into
// OUT_DIR as BMP files, then the contact sheet and the desktop icons.
#include <chrono>
#include <cstdio>

#include "Art.h"
#include "core/DataFileName.h"

namespace {

// The drawing of each picture of the game; names, sizes and grids are the game's.
Bitmap Draw(PictureId id) {
    // There is no default label, so a compiler that checks switches over enums can point out a
    // picture added without a drawing. PictureCount is listed for the same check and yields an
    // empty bitmap.
    switch (id) {
    case PictureFontWhite: return DrawFont(false);
    case PictureFontYellow: return DrawFont(true);
    case PictureSplash: return DrawSplash();
    case PictureSplashEnd: return DrawSplashEnd();
    case PictureLogo: return DrawLogo();
    case PictureQuarnet: return DrawQuarnetWord();
    case PictureZuduzov: return DrawZuduzov();
    case PictureStatus: return DrawStatus();
    case PictureWaffen: return DrawWaffen();
    case PicturePowerUp: return DrawPowerUps();
    case PictureExplo: return DrawMediumExplosion();
    case PictureExplo2: return DrawSmallExplosion();
    case PictureExplo5: return DrawLargeExplosion();
    case PictureSmallScrap: return DrawScrap(SmallScrapCells);
    case PictureLargeScrap: return DrawScrap(LargeScrapCells);
    case PictureKamikaze: return DrawKamikaze();
    case PictureJaeger: return DrawJaeger();
    case PictureSchrauber: return DrawSchrauber();
    case PictureGoliathr: return DrawGoliathr();
    case PictureCount: break;
    }
    return {};
}

// Draws the pictures in the order of their ids and keeps them all in memory, because the contact
// sheet needs the whole set after the files are written.
std::vector<Picture> DrawAll() {
    std::vector<Picture> all;
    for (int i = 0; i < PictureCount; ++i) {
        const PictureId id = static_cast<PictureId>(i);
        std::string name(DataFileName(PictureFiles[id].path));
        // The name is kept without its ending, which main adds again. Each path must contain
        // ".bmp" in lower case: otherwise rfind returns npos and erase throws.
        name.erase(name.rfind(".bmp"));
        std::vector<CellGrid> grids;
        // A sheet may have several grids or none; they keep their order from AllCellGrids.
        for (const CellGrid& grid : AllCellGrids)
            if (grid.sheet == id) grids.push_back(grid);
        all.push_back({name, Draw(id), grids});
    }
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: artgen OUT_DIR PREVIEW_PNG ICON_DIR\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const std::string dir = argv[1];
    const std::vector<Picture> pictures = DrawAll();
    bool ok = WritePalette(dir + "/" + std::string(DataFileName(PaletteFile)));
    // The write stands before "&& ok" so that it runs even after an earlier failure. If the second
    // of three files fails, the third is still written and ok stays false.
    for (const Picture& p : pictures) ok = WriteBmp24(dir + "/" + p.name + ".bmp", p.bitmap) && ok;
    ok = WritePreview(argv[2], pictures) && ok;
    ok = WriteIcons(argv[3]) && ok;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("artgen: %zu pictures in %.2f s\n", pictures.size() + 1, seconds);
    // 1 means that at least one output could not be written, while 2 above is kept for wrong
    // arguments.
    return ok ? 0 : 1;
}
