// Every picture of the game, each drawn by its own function.
#pragma once
#include <string>
#include <vector>

#include "Bitmap.h"
#include "core/PictureFiles.h"

struct Picture {
    std::string name;  // file name without ".bmp"
    Bitmap bitmap;
    std::vector<CellGrid> grids;  // for the preview
};

Bitmap DrawZuduzov();
Bitmap DrawKamikaze();
Bitmap DrawJaeger();
Bitmap DrawSchrauber();
Bitmap DrawGoliathr();
Bitmap DrawWaffen();
Bitmap DrawSmallExplosion();
Bitmap DrawMediumExplosion();
Bitmap DrawLargeExplosion();
Bitmap DrawScrap(const CellGrid& grid);
Bitmap DrawPowerUps();
Bitmap DrawStatus();
Bitmap DrawFont(bool yellow);
Bitmap DrawSplash();
Bitmap DrawSplashEnd();
Bitmap DrawLogo();
Bitmap DrawQuarnetWord();

// The 8-bit palette picture, written straight to `path`.
bool WritePalette(const std::string& path);
// The desktop icon with alpha: quarnet-SIZE.png at each of these sizes, and
// quarnet.svg, into `folder`.
constexpr int IconSizes[] = {48, 64, 128, 256};
constexpr const char* ScalableIconFile = "quarnet.svg";
inline std::string IconFileName(int size) { return "quarnet-" + std::to_string(size) + ".png"; }
bool WriteIcons(const std::string& folder);
// A contact sheet of every picture with its cell grids and frame numbers.
bool WritePreview(const std::string& path, const std::vector<Picture>& pictures);
