// Choosing the host and driving the headless one.
//
// The SDL host is the default: a real window, keyboard, audio device and
// clock. Tests and the simulation runner call UseHeadless() before any other
// platform call: no window is shown, the clock is virtual, keys are set by the
// caller, message boxes are recorded and audio is mixed only on request.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform::host {

void UseHeadless();
bool IsHeadless();

// Back to a fresh headless world: clock 0, no keys, window in front, no
// window, no recorded boxes, no faults, 5-6-5 pixels, 800 x 600 screen.
void ResetHeadless();

void SetTime(uint32_t milliseconds);
void AdvanceTime(uint32_t milliseconds);

void SetKey(uint8_t keyCode, bool held);
void ReleaseAllKeys();
void SetForeground(bool inFront);
// As if the user closed the window (posts WM_CLOSE to it).
void RequestClose();

void UsePixelFormat555(bool use555);
void SetScreenSize(int width, int height);

struct MessageBoxRecord {
    std::string text;     // Windows-1252 bytes as the game gave them
    std::string caption;
};
const std::vector<MessageBoxRecord>& MessageBoxes();
void ClearMessageBoxes();

}  // namespace platform::host
