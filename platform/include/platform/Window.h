// Window, message queue, cursor and message boxes.
//
// The game owns one window. The queue holds the game's own posted messages and
// those the host makes from system events (closing the window posts WM_CLOSE).
// Texts handed in are Windows-1252 bytes; the layer converts them for display.
#pragma once
#include <cstdint>

#include "platform/Types.h"

namespace platform {

struct WindowObject;
using WindowHandle = WindowObject*;
using InstanceHandle = void*;

using WindowProc = intptr_t (*)(WindowHandle window, uint32_t message, uintptr_t wParam,
                                intptr_t lParam);

constexpr uint32_t WM_DESTROY = 0x0002;
constexpr uint32_t WM_CLOSE = 0x0010;
constexpr uint32_t WM_QUIT = 0x0012;

constexpr uint32_t CS_VREDRAW = 0x0001;
constexpr uint32_t CS_HREDRAW = 0x0002;
constexpr uint32_t WS_POPUP = 0x80000000u;
constexpr uint32_t WS_EX_TOPMOST = 0x00000008u;
constexpr int SW_SHOWDEFAULT = 10;
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr uint32_t MB_OK = 0;

struct WindowClass {
    uint32_t style = 0;
    WindowProc procedure = nullptr;
    InstanceHandle instance = nullptr;
    const char* className = nullptr;
};

struct Message {
    WindowHandle window = nullptr;
    uint32_t message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

bool RegisterWindowClass(const WindowClass& windowClass);
// Null when the class is unknown or the window cannot be made.
WindowHandle CreateWindowEx(uint32_t exStyle, const char* className, const char* title,
                            uint32_t style, int x, int y, int width, int height,
                            InstanceHandle instance);
void ShowWindow(WindowHandle window, int showCommand);
void UpdateWindow(WindowHandle window);
// Destroys the window: sends WM_DESTROY to its procedure; nothing else arrives after.
void DestroyWindow(WindowHandle window);

// Takes one message, or returns false when the queue is empty.
// Also pumps the host's system events.
bool PeekMessage(Message* message);
void TranslateMessage(const Message* message);
intptr_t DispatchMessage(const Message* message);
// WM_CLOSE destroys the window; everything else is ignored and returns 0.
intptr_t DefWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
bool PostMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
void PostQuitMessage(int exitCode);
// True once the window was asked to close by the user or destroyed; lets
// loops that pump no messages notice a closed window.
bool IsWindowClosing();

// Full screen on the desktop or an 800 x 600 window. Before the window is
// made this is the choice it opens with (without one: a window when
// QUARNET_WINDOWED=1, full screen otherwise); afterwards it switches, as
// Alt+Enter does. IsFullScreen tells the state now, Alt+Enter included.
void SetFullScreen(bool fullScreen);
bool IsFullScreen();
// The window's size when it is not full screen, 800 x 600 at first. The
// player may resize and maximise the window; the picture keeps its aspect in
// it, with black bars, as in full screen. Set before the window is made, it
// is the size the window opens with. GetWindowedSize tells the size now, the
// player's resizing included (a maximised window keeps the size it had
// before).
void SetWindowedSize(int width, int height);
void GetWindowedSize(int* width, int* height);

// The game's window while it is in front (has the keyboard focus), null
// while it is in the background or minimised.
WindowHandle GetForegroundWindow();

// How the picture fills a window or screen of another size: off (the
// default) stretches it as large as fits with the aspect kept; on takes the
// largest whole multiple that fits, so every pixel is the same size, with
// black borders. Takes effect from the next frame shown.
void SetIntegerScaling(bool on);

int GetSystemMetrics(int index);
int ShowCursor(bool show);

// Blocks until OK on the SDL host; every box is also written to standard error.
// On the headless host it is only recorded.
int MessageBox(WindowHandle window, const char* text, const char* caption, uint32_t type);

}  // namespace platform
