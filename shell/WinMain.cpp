#include "shell/WinMain.h"

#include "core/ShellState.h"
#include "shell/Intro.h"
#include "shell/MainLoop.h"
#include "shell/StartUp.h"

bool StartProgram(platform::InstanceHandle instance, int showCommand) {
    if (StartUp(instance, showCommand) == 0) return false;
    platform::ShowCursor(false);
    ShowSplash();
    return true;
}

int WinMain(platform::InstanceHandle instance, platform::InstanceHandle, char*, int showCommand) {
    // A start that failed, or a recording or log that could not be written
    // whole, ends with a failure status, for scripts and desktops.
    constexpr int Failure = 1;
    if (!StartProgram(instance, showCommand)) return Failure;

    LoopState state;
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
