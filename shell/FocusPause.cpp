/*
 * Decides once a frame whether the game stands still and acts only when that answer changes: one
 * way it notes the time and pauses the sound, the other way it makes up for the time held.
 * HandlePauseKey merely flips a flag that Holds reads.
 */
#include "shell/FocusPause.h"

#include "core/ShellState.h"
#include "game/GameState.h"
#include "platform/Clock.h"
#include "platform/Sound.h"
#include "platform/Window.h"
#include "shell/PlaySession.h"
#include "shell/PlayerSettings.h"

FocusPause focusPause;

bool FocusPause::Holds() {
    const bool inGame = shellState.showTitle == 0;
    const bool windowAway = playerSettings.Current().pauseOnFocusLoss &&
                            platform::GetForegroundWindow() != shellState.mainWindow;
    const bool still = playSession.StandsStill(inGame && (windowAway || byPlayer_));
    if (still == paused_) return paused_;
    const uint32_t now = platform::TimeGetTime();
    if (still) {
        pausedAt_ = now;
        // Noted at the start, because byPlayer_ is already false again when the player's own pause
        // ends.
        heldByPlayer_ = byPlayer_;
    } else if (heldByPlayer_) {
        // The unsigned difference stays right even if the counter wraps past zero during the hold.
        platform::DelayClock(now - pausedAt_);
    } else {
        DelayGameTimers(now - pausedAt_);
    }
    paused_ = still;
    platform::PauseSound(still);
    return paused_;
}

void FocusPause::HandlePauseKey(const KeyState& keys) {
    if (keys.pause && !pauseKeyHeld_ && shellState.showTitle == 0) byPlayer_ = !byPlayer_;
    pauseKeyHeld_ = keys.pause != 0;
}
