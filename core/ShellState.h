// The shell's globals: mode, the current keys and the frame-rate measurement.
#pragma once
#include <cstdint>

#include "core/KeyState.h"
#include "platform/Window.h"

extern platform::WindowHandle mainWindow;  // the game's one window
extern uint8_t showTitle;                  // 1: title screen; 0: a game runs
extern KeyState currentKeys;               // the last keyboard read
extern int32_t fps;
extern int32_t fpsFrames;
extern uint32_t fpsStart;
extern char numberText[16];  // scratch text for numbers before they are drawn
extern int32_t screenshotCount;
// The display or the sound device could not be set up: the program closes
// and ends with a failure status.
extern bool startUpFailed;

// Every one of them back to its value at the start of the program.
void ResetShellState();
