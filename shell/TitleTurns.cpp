/*
 * One counter runs through 560 frames, picture first, and restarts whenever there is no list.
 */
#include "shell/TitleTurns.h"

TitleTurns titleTurns;

bool TitleTurns::ShowsList(bool listToShow) {
    if (!listToShow) {
        frame_ = 0;
        return false;
    }
    const bool list = frame_ >= PictureFrames;
    frame_ = (frame_ + 1) % (PictureFrames + ListFrames);
    return list;
}
