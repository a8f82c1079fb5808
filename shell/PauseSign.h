// What a game paused by the player shows: its last frame dimmed under "PAUSE".
#pragma once

#include "shell/FrozenScreen.h"

class PauseSign {
public:
    // Draws the sign into the back buffer, over the frame the pause began on.
    void Draw();
    // The pause is over: the next one keeps its own frame.
    void Forget() { frozen_.Forget(); }

private:
    FrozenScreen frozen_;
};

extern PauseSign pauseSign;
