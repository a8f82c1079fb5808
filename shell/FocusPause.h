// A game waits while its window is in the background or minimised: no frame
// of it runs, the sound pauses where it is, and when the window is back in
// front the game's clock timers are moved on by the time away, so the script
// and the enemies carry on from where they were. The title screen goes on.
#pragma once
#include <cstdint>

class FocusPause {
public:
    // Called once a frame: true while the game is to stand still.
    bool Holds();
    bool Paused() const { return paused_; }

private:
    bool paused_ = false;
    uint32_t pausedAt_ = 0;
};

extern FocusPause focusPause;
