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
    const bool away = playSession.StandsStill(
        shellState.showTitle == 0 && playerSettings.Current().pauseOnFocusLoss &&
        platform::GetForegroundWindow() != shellState.mainWindow);
    if (away == paused_) return paused_;
    const uint32_t now = platform::TimeGetTime();
    if (away) {
        pausedAt_ = now;
    } else {
        DelayGameTimers(now - pausedAt_);
    }
    paused_ = away;
    platform::PauseSound(away);
    return paused_;
}
