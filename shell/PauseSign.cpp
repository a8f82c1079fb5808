/*
 * Keeps one captured picture until Forget, and redraws it under both texts on each call.
 */
#include "shell/PauseSign.h"

#include "shell/AllObjects.h"
#include "shell/CentredText.h"

PauseSign pauseSign;

void PauseSign::Draw() {
    if (!frozen_.Captured()) frozen_.Capture();
    frozen_.Draw();
    DrawCentred(fontYellow, "PAUSE", 230, 64);
    DrawCentred(fontWhite, "Weiter mit Pause oder F1.", 320, 12);
}
