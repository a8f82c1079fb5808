// The shell's state that the game below it reads: the window, the mode, the
// keys of this frame and the frame rate. One object, `shellState`.
#pragma once
#include <cstdint>

#include "core/KeyState.h"
#include "platform/Window.h"

struct ShellState {
    platform::WindowHandle mainWindow = nullptr;  // the game's one window
    uint8_t showTitle = 1;                        // 1: title screen; 0: a game runs
    KeyState currentKeys = {};                    // the last keyboard read
    int32_t fps = 0;
    int32_t fpsFrames = 0;
    uint32_t fpsStart = 0;
};

extern ShellState shellState;

// Back to its value at the start of the program.
void ResetShellState();
