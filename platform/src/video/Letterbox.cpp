/*
 * Computes the centred rectangle a picture covers in a window, by whole multiple or by filling one
 * dimension.
 */
#include "video/Letterbox.h"

#include <algorithm>
#include <cstdint>

namespace platform {

Rect LetterboxArea(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight,
                   Scaling scaling) {
    int width = 0;
    int height = 0;
    // Divides whatever the scaling, so picture sizes must not be zero. An 800 x 600 picture in
    // 1920 x 1080 gets multiple 1; filling gives 1440 x 1080 with left at 240.
    const int multiple = std::min(windowWidth / pictureWidth, windowHeight / pictureHeight);
    if (scaling == Scaling::WholeMultiple && multiple >= 1) {
        width = pictureWidth * multiple;
        height = pictureHeight * multiple;
    } else if (int64_t{windowWidth} * pictureHeight <= int64_t{windowHeight} * pictureWidth) {
        // The window is narrower than the picture's aspect: bars above and below.
        width = windowWidth;
        height = static_cast<int>(int64_t{pictureHeight} * windowWidth / pictureWidth);
    } else {
        height = windowHeight;
        width = static_cast<int>(int64_t{pictureWidth} * windowHeight / pictureHeight);
    }
    const int left = (windowWidth - width) / 2;
    const int top = (windowHeight - height) / 2;
    return {left, top, left + width, top + height};
}

}  // namespace platform
