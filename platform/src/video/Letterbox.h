// Where the game's picture goes in a window of another size: centred, the
// aspect kept, black bars on the sides that are left over.
#pragma once
#include "platform/Types.h"

namespace platform {

enum class Scaling {
    FillKeepingAspect,  // as large as the window allows
    WholeMultiple,      // the largest whole multiple that fits: every pixel the same size
};

// The rectangle of the window the picture covers. A whole multiple that does
// not fit even once falls back to filling the window.
Rect LetterboxArea(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight,
                   Scaling scaling);

}  // namespace platform
