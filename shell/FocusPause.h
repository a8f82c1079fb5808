// A game waits while its window is in the background or minimised, and while
// the player has paused it (Pause or F1): no frame of it runs and the sound
// pauses where it is. When it goes on, a window that was away moves the
// game's clock timers on by the time away, so the script and the enemies
// carry on from where they were; the player's pause sets the game's whole
// clock back by the time it held, so the game goes on exactly as if it had
// never stood still, its clock-seeded random draws too. The title screen
// goes on.
#pragma once
#include <cstdint>

#include "core/KeyState.h"

class FocusPause {
public:
    // Called once a frame: true while the game is to stand still.
    bool Holds();
    bool Paused() const { return paused_; }
    // The player's pause: a press of the pause key in a game stops it, the
    // next press lets it go on. Holding the key acts once.
    void HandlePauseKey(const KeyState& keys);
    // Whether the player's pause holds the game now: the shell then shows
    // the pause sign (a game held only because its window is away draws
    // nothing).
    bool PausedByPlayer() const { return paused_ && byPlayer_; }

private:
    bool paused_ = false;
    bool byPlayer_ = false;
    bool pauseKeyHeld_ = false;
    bool heldByPlayer_ = false;  // the hold now running began as the player's pause
    uint32_t pausedAt_ = 0;
};

extern FocusPause focusPause;
