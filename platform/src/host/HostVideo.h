// The real host's window, as the platform's shared parts use it: the SDL
// host's window on the desktop, or the browser host's canvas. The headless
// host has none, so these are called only when not headless.
#pragma once
#include <string>

#include "platform/Types.h"

namespace platform::hostvideo {

// Opens (or reopens) the window under a UTF-8 title; false, reason on stderr,
// when it cannot.
bool OpenWindow(const char* utf8Title);
void CloseWindow();
void ShowWindow();

// Takes the pending events: a close request, focus changes, keys.
void PumpEvents();

// Full screen or in a window (the desktop); the browser goes full screen only
// at the player's request on the page, and ignores it.
void SetFullScreen(bool fullScreen);
bool IsFullScreen();
// The window's size out of full screen (the browser: the page's canvas, whose
// size the page chooses).
void SetWindowedSize(int width, int height);
void GetWindowedSize(int* width, int* height);

bool DesktopSize(int* width, int* height);
void ShowCursor(bool visible);

// Shows the primary surface's pixels.
Result Present(const void* pixels, int pitch, int width, int height, const PixelFormat& format);

// Shows a message box (UTF-8); false when none could be shown.
bool ShowMessageBox(const char* utf8Caption, const char* utf8Text);

// The game has just created `path` for writing; the browser offers the
// pictures it writes as a download, the desktop leaves files where they are.
void FileCreated(const std::string& path);

}  // namespace platform::hostvideo
