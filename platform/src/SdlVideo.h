// The SDL host's window: creating it, pumping its events and presenting the
// primary surface. Only the SDL host calls these.
#pragma once
#include "platform/Types.h"

namespace platform::sdlvideo {

// Initialises SDL video on first use; false (reason on stderr) when it cannot.
bool InitVideo();
bool OpenWindow(const char* utf8Title);
void CloseWindow();
void ShowWindow();

// Takes SDL's pending events: a close request posts WM_CLOSE to the window,
// Alt+Enter toggles full screen, focus changes set the front state, game
// controllers are opened and closed as they are plugged in and pulled out.
void PumpEvents();

// The window's state, or before it opens the state it will open in.
void SetFullScreen(bool fullScreen);
bool IsFullScreen();
// The window's size out of full screen; the player's resizing changes it.
void SetWindowedSize(int width, int height);
void GetWindowedSize(int* width, int* height);

bool DesktopSize(int* width, int* height);
void ShowCursor(bool visible);

// Wheel movement since the last call, for the mouse device.
int TakeWheel();

// Shows the primary surface's pixels, letterboxed into the window with the
// scaling the game chose.
Result Present(const void* pixels, int pitch, int width, int height, const PixelFormat& format);

}  // namespace platform::sdlvideo
