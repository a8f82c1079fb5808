// artgen OUT_DIR PREVIEW_PNG ICON_PNG: draws every picture of the game into
// OUT_DIR as BMP files, then the contact sheet and the desktop icon.
#include <chrono>
#include <cstdio>

#include "Art.h"

namespace {

std::vector<Picture> DrawAll() {
    std::vector<Picture> all;
    all.push_back({"bFontWeiss", DrawFont(false), {{0, 0, 15, 15, 10, 84}}});
    all.push_back({"bFontGelb", DrawFont(true), {{0, 0, 15, 15, 10, 84}}});
    all.push_back({"bSplash", DrawSplash(), {}});
    all.push_back({"bSplashEnd", DrawSplashEnd(), {}});
    all.push_back({"bLogo", DrawLogo(), {}});
    all.push_back({"bQuarnet", DrawQuarnetWord(), {}});
    all.push_back({"bZuduzov", DrawZuduzov(), {{0, 0, 100, 42, 3, 36}, {0, 543, 140, 40, 1, 1}}});
    all.push_back({"bStatus", DrawStatus(), {{0, 0, 800, 103, 1, 1}, {0, 103, 94, 103, 6, 10}}});
    all.push_back({"bWaffen",
                   DrawWaffen(),
                   {{0, 0, 30, 6, 1, 1},
                    {30, 0, 30, 6, 1, 1},
                    {60, 0, 13, 3, 1, 1},
                    {0, 76, 30, 18, 5, 6},
                    {0, 94, 30, 18, 5, 6},
                    {0, 112, 20, 20, 4, 16},
                    {0, 200, 25, 25, 6, 18}}});
    all.push_back({"bPowerUp",
                   DrawPowerUps(),
                   {{0, 0, 25, 25, 10, 15},
                    {0, 50, 25, 25, 10, 15},
                    {0, 100, 25, 25, 10, 15},
                    {0, 150, 25, 25, 10, 15},
                    {0, 200, 25, 25, 4, 8},
                    {0, 300, 25, 25, 4, 8},
                    {100, 300, 25, 25, 4, 8},
                    {100, 250, 25, 25, 4, 8}}});
    all.push_back({"bExplo", DrawMediumExplosion(), {{0, 0, 75, 75, 4, 16}}});
    all.push_back({"bexplo2", DrawSmallExplosion(), {{0, 0, 30, 30, 5, 11}}});
    all.push_back({"bexplo5", DrawLargeExplosion(), {{0, 0, 150, 150, 4, 11}}});
    all.push_back({"bschrottklein", DrawScrap(25), {{0, 0, 25, 25, 5, 20}}});
    all.push_back({"bschrottgross", DrawScrap(50), {{0, 0, 50, 50, 5, 20}}});
    all.push_back({"bKamikaze", DrawKamikaze(), {{0, 0, 25, 25, 4, 7}}});
    all.push_back({"bJaeger", DrawJaeger(), {{0, 0, 67, 38, 5, 10}}});
    all.push_back({"bSchrauber", DrawSchrauber(), {{0, 0, 50, 50, 3, 9}}});
    all.push_back({"bGoliathr", DrawGoliathr(), {{0, 0, 68, 65, 2, 2}}});
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: artgen OUT_DIR PREVIEW_PNG ICON_PNG\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const std::string dir = argv[1];
    const std::vector<Picture> pictures = DrawAll();
    bool ok = WritePalette(dir + "/bPalette.bmp");
    for (const Picture& p : pictures) ok = WriteBmp24(dir + "/" + p.name + ".bmp", p.bitmap) && ok;
    ok = WritePreview(argv[2], pictures) && ok;
    ok = WriteIcon(argv[3]) && ok;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("artgen: %zu pictures in %.2f s\n", pictures.size() + 1, seconds);
    return ok ? 0 : 1;
}
