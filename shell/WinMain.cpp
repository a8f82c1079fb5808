#include "shell/WinMain.h"

#include "core/ShellState.h"
#include "platform/StopSignals.h"
#include "shell/Intro.h"
#include "shell/MainLoop.h"
#include "shell/StartUp.h"

namespace {

// A start that failed, or a recording or log that could not be written
// whole, ends with a failure status, for scripts and desktops.
constexpr int Failure = 1;

LoopState loopState;

// A stop signal while a message box waits for a click: the loop's end, as
// the close of the window makes it, before the process exits.
int EndWhileBoxOpen() {
    const bool written = EndOfLoop(loopState, true);
    return written && !startUpFailed ? 0 : Failure;
}

}  // namespace

bool StartProgram(platform::InstanceHandle instance, int showCommand) {
    if (StartUp(instance, showCommand) == 0) return false;
    platform::ShowCursor(false);
    ShowSplash();
    return true;
}

int WinMain(platform::InstanceHandle instance, platform::InstanceHandle, char*, int showCommand) {
    platform::CatchStopSignals(EndWhileBoxOpen);
    loopState = LoopState{};
    LoopState& state = loopState;
    if (!StartProgram(instance, showCommand)) return Failure;

    PassOutcome outcome = PassOutcome::Continue;
    while (outcome == PassOutcome::Continue) outcome = RunPass(state);
    const bool written = EndOfLoop(state, true);
    // The quit message (window closed, failed start-up) skips the end sequence.
    if (outcome == PassOutcome::Quit) {
        if (startUpFailed || !written) return Failure;
        return static_cast<int>(state.exitCode);
    }
    EndSequence();
    return written ? 0 : Failure;
}

intptr_t WindowProcedure(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                         intptr_t lParam) {
    if (message == platform::WM_DESTROY) platform::PostQuitMessage(0);
    return platform::DefWindowProc(window, message, wParam, lParam);
}
