/*
 * Imitates a small part of the Win32 window and message calls on top of the host's single window,
 * or on plain variables when headless. A close request is queued as WM_CLOSE, read by PeekMessage
 * and dispatched to the window's procedure; if that passes it to DefWindowProc, the window is
 * destroyed and the procedure gets WM_DESTROY directly, not through the queue. The state is shared
 * and has no locking.
 */
#include "platform/Window.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/EventPump.h"
#include "host/HostState.h"
#include "host/HostVideo.h"
#include "host/StopRequest.h"
#include "platform/Faults.h"
#include "platform/Host.h"
#include "video/Text1252.h"
#include "video/WindowSystem.h"

namespace platform {

struct WindowObject {
    WindowProc procedure = nullptr;
    bool destroyed = false;
};

namespace {

std::map<std::string, WindowProc> classes;
// Windows live until the process ends, so a stale handle is never dangling.
std::vector<std::unique_ptr<WindowObject>> windows;
std::deque<Message> queue;
bool closing = false;
int cursorCount = 0;
bool headlessFullScreen = true;
constexpr int DefaultWindowedWidth = 800;
constexpr int DefaultWindowedHeight = 600;
int headlessWindowedWidth = DefaultWindowedWidth;
int headlessWindowedHeight = DefaultWindowedHeight;

bool IsLive(WindowHandle window) { return window != nullptr && !window->destroyed; }

WindowHandle LiveWindow() {
    // Searched from the newest back, so the window created last wins if several are live.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (!(*it)->destroyed) return it->get();
    return nullptr;
}

// A stop signal closes the live window as the player would.
void TakeStopRequest() {
    // The window is tested first, so a stop that arrives before there is one is not taken yet and
    // can still close the window created later.
    if (LiveWindow() != nullptr && stoprequest::Take()) windowsystem::RequestClose();
}

}  // namespace

namespace windowsystem {

void Reset() {
    // The windows are only marked, without a WM_DESTROY, and stay in the list so that old handles
    // can still be tested.
    for (auto& window : windows) window->destroyed = true;
    classes.clear();
    queue.clear();
    closing = false;
    cursorCount = 0;
    headlessFullScreen = true;
    headlessWindowedWidth = DefaultWindowedWidth;
    headlessWindowedHeight = DefaultWindowedHeight;
}

void RequestClose() {
    const WindowHandle window = LiveWindow();
    if (window == nullptr || closing) return;  // one close request is enough
    // Stays set until a new window is created or Reset runs, so a program that ignores WM_CLOSE is
    // not sent another by this path.
    closing = true;
    PostMessage(window, WM_CLOSE, 0, 0);
}

}  // namespace windowsystem

bool RegisterWindowClass(const WindowClass& windowClass) {
    if (Failed(TakeFault(Op::RegisterClass))) return false;
    if (windowClass.className == nullptr || windowClass.procedure == nullptr) return false;
    // emplace does not replace: registering a name twice returns false and keeps the first
    // procedure.
    return classes.emplace(windowClass.className, windowClass.procedure).second;
}

WindowHandle CreateWindowEx(uint32_t, const char* className, const char* title, uint32_t, int, int,
                            int, int, InstanceHandle) {
    if (Failed(TakeFault(Op::CreateWindow))) return nullptr;
    if (className == nullptr) return nullptr;
    const auto found = classes.find(className);
    if (found == classes.end()) return nullptr;

    auto window = std::make_unique<WindowObject>();
    window->procedure = found->second;
    // If the host can't open its window, nothing has been added to the list and a close in
    // progress stays noted.
    if (!host::IsHeadless() && !hostvideo::OpenWindow(Cp1252ToUtf8(title).c_str())) return nullptr;
    closing = false;
    windows.push_back(std::move(window));
    return windows.back().get();
}

void ShowWindow(WindowHandle window, int) {
    if (IsLive(window) && !host::IsHeadless()) hostvideo::ShowWindow();
}

void UpdateWindow(WindowHandle) {}

void DestroyWindow(WindowHandle window) {
    if (!IsLive(window)) return;
    // Marked before the procedure is called, so a DestroyWindow from within its WM_DESTROY handler
    // returns at once instead of recursing.
    window->destroyed = true;
    closing = true;
    window->procedure(window, WM_DESTROY, 0, 0);
    if (!host::IsHeadless()) hostvideo::CloseWindow();
}

bool PeekMessage(Message* message) {
    eventpump::Pump();
    // Done before the queue is tested, so a WM_CLOSE posted here can be read in this same call.
    TakeStopRequest();
    if (queue.empty()) return false;
    *message = queue.front();
    queue.pop_front();
    return true;
}

void TranslateMessage(const Message*) {}

intptr_t DispatchMessage(const Message* message) {
    // Messages still queued for a window destroyed meanwhile are dropped here, as are those
    // without a window, such as WM_QUIT.
    if (message == nullptr || !IsLive(message->window)) return 0;
    return message->window->procedure(message->window, message->message, message->wParam,
                                      message->lParam);
}

intptr_t DefWindowProc(WindowHandle window, uint32_t message, uintptr_t, intptr_t) {
    if (message == WM_CLOSE) DestroyWindow(window);
    return 0;
}

bool PostMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // A null window is allowed and queues a message that belongs to none; only a destroyed one is
    // refused.
    if (window != nullptr && window->destroyed) return false;
    queue.push_back({window, message, wParam, lParam});
    return true;
}

void PostQuitMessage(int exitCode) {
    // The exit code travels in wParam. With no window attached, the message can still be read
    // after the last window is gone.
    queue.push_back({nullptr, WM_QUIT, static_cast<uintptr_t>(exitCode), 0});
}

bool IsWindowClosing() {
    static uint64_t eventReadsSeen = 0;
    eventpump::PumpUnlessPumpedSince(&eventReadsSeen);
    TakeStopRequest();
    return closing;
}

void SetFullScreen(bool fullScreen) {
    if (host::IsHeadless()) headlessFullScreen = fullScreen;
    else hostvideo::SetFullScreen(fullScreen);
}

bool IsFullScreen() { return host::IsHeadless() ? headlessFullScreen : hostvideo::IsFullScreen(); }

void SetWindowedSize(int width, int height) {
    if (!host::IsHeadless()) {
        hostvideo::SetWindowedSize(width, height);
        return;
    }
    headlessWindowedWidth = width;
    headlessWindowedHeight = height;
}

void GetWindowedSize(int* width, int* height) {
    if (!host::IsHeadless()) {
        hostvideo::GetWindowedSize(width, height);
        return;
    }
    *width = headlessWindowedWidth;
    *height = headlessWindowedHeight;
}

// Null while another program is in front, and also when no window is live.
WindowHandle GetForegroundWindow() { return hoststate::InFront() ? LiveWindow() : nullptr; }

void SetIntegerScaling(bool on) {
    hoststate::SetPictureScaling(on ? Scaling::WholeMultiple : Scaling::FillKeepingAspect);
}

int GetSystemMetrics(int index) {
    int width = 0;
    int height = 0;
    if (host::IsHeadless()) {
        width = hoststate::ScreenWidth();
        height = hoststate::ScreenHeight();
    } else if (!hostvideo::DesktopSize(&width, &height)) {
        return 0;
    }
    if (index == SM_CXSCREEN) return width;
    if (index == SM_CYSCREEN) return height;
    return 0;
}

int ShowCursor(bool show) {
    // Calls add up: two hides from 0 give -2, and the cursor shows again only after two shows
    // bring the count back to 0.
    cursorCount += show ? 1 : -1;
    if (!host::IsHeadless()) hostvideo::ShowCursor(cursorCount >= 0);
    return cursorCount;
}

}  // namespace platform
