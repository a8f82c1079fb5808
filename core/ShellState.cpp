#include "core/ShellState.h"

platform::WindowHandle mainWindow = nullptr;
uint8_t showTitle = 1;
KeyState currentKeys = {};
int32_t fps = 0;
int32_t fpsFrames = 0;
uint32_t fpsStart = 0;
char numberText[16] = {};
int32_t screenshotCount = 0;
bool startUpFailed = false;

void ResetShellState() {
    mainWindow = nullptr;
    showTitle = 1;
    currentKeys = {};
    fps = 0;
    fpsFrames = 0;
    fpsStart = 0;
    for (char& c : numberText) c = 0;
    screenshotCount = 0;
    startUpFailed = false;
}
