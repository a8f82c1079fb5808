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

// Back to a fresh headless world: clock 0, no keys, no controller, window in
// front, no window, no recorded boxes, no faults, 5-6-5 pixels, 800 x 600
// screen, no file folders besides the working folder, the picture filling
// the window (no integer scaling), full volume, sound not paused.
void ResetHeadless();

void SetTime(uint32_t milliseconds);
void AdvanceTime(uint32_t milliseconds);

void SetKey(uint8_t keyCode, bool held);
void ReleaseAllKeys();
void SetForeground(bool inFront);

// A game controller, its parts named as SDL's GameController names them. Its
// d-pad and left stick read as the arrow keys, A as Ctrl, Start as Space and
// Back as E, merged into the keyboard state on both hosts.
enum class ControllerButton { A, B, X, Y, Back, Start, DpadUp, DpadDown, DpadLeft, DpadRight };
enum class ControllerAxis { LeftX, LeftY, RightX, RightY };
// Plugging the headless controller in or out; out lets go of everything, and
// buttons and axes of a controller that is out cannot be set.
void ConnectController(bool connected);
void SetControllerButton(ControllerButton button, bool held);
void SetControllerAxis(ControllerAxis axis, int16_t value);
// As if the user closed the window (posts WM_CLOSE to it).
void RequestClose();
// As if the user resized the window (out of full screen) to this size.
void ResizeWindow(int width, int height);

// Where the file layer looks, in order, for a file the working folder does
// not have (the SDL host: beside the program, then the installed data
// folder), and where it writes a file the working folder refuses (the
// pictures folder, "" for none). The headless host has no folders until they
// are set here.
void SetFileFolders(const std::vector<std::string>& reading, const std::string& pictures);

void UsePixelFormat555(bool use555);
void SetScreenSize(int width, int height);

struct MessageBoxRecord {
    std::string text;  // Windows-1252 bytes as the game gave them
    std::string caption;
};
const std::vector<MessageBoxRecord>& MessageBoxes();
void ClearMessageBoxes();

}  // namespace platform::host
