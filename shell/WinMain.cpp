#include "shell/WinMain.h"

#include "core/ShellState.h"
#include "shell/Intro.h"
#include "shell/MainLoop.h"
#include "shell/StartUp.h"

int WinMain(platform::InstanceHandle instance, platform::InstanceHandle, char*, int showCommand) {
    // A start that failed ends with a failure status, for scripts and desktops.
    constexpr int FailedStart = 1;
    if (StartUp(instance, showCommand) == 0) return FailedStart;
    platform::ShowCursor(false);
    ShowSplash();

    LoopState state;
    for (;;) {
        const PassOutcome outcome = RunPass(state);
        // The quit message (window closed, failed start-up) skips the end sequence.
        if (outcome == PassOutcome::Quit)
            return startUpFailed ? FailedStart : static_cast<int>(state.exitCode);
        if (outcome == PassOutcome::LeaveLoop) break;
    }
    EndSequence();
    return 0;
}

intptr_t WindowProcedure(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                         intptr_t lParam) {
    if (message == platform::WM_DESTROY) platform::PostQuitMessage(0);
    return platform::DefWindowProc(window, message, wParam, lParam);
}
