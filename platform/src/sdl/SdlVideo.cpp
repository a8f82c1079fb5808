#include "sdl/SdlVideo.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/HostState.h"
#include "host/HostVideo.h"
#include "host/StopRequest.h"
#include "sdl/SdlController.h"
#include "sdl/SdlPresenter.h"
#include "sdl/XConnection.h"
#include "video/DrawnChunks.h"
#include "video/WindowSystem.h"

namespace platform::hostvideo {
namespace {

constexpr int WindowedWidth = 800;
constexpr int WindowedHeight = 600;
// A window smaller than this shows too little to play.
constexpr int SmallestWidth = 320;
constexpr int SmallestHeight = 240;
// SDL's full pump also looks for controllers plugged in, and keeps the
// screen saver away: every so many pumps even when the X connection is quiet.
constexpr unsigned FullPumpEvery = 8;

struct Video {
    bool initialised = false;
    SDL_Window* window = nullptr;
    SdlPresenter presenter;
    bool fullScreen = false;
    bool fullScreenChosen = false;  // by the program; else QUARNET_WINDOWED decides
    bool cursorVisible = true;
    int windowedWidth = WindowedWidth;  // out of full screen, as the player left it
    int windowedHeight = WindowedHeight;
    int wheel = 0;
    unsigned pumps = 0;
};
Video video;

// Tests and benchmarks run in a window; the player gets the whole desktop.
bool WindowedRequested() {
    const char* setting = std::getenv("QUARNET_WINDOWED");
    return setting != nullptr && std::strcmp(setting, "1") == 0;
}

SDL_Rect DesktopBounds() {
    SDL_Rect bounds{0, 0, WindowedWidth, WindowedHeight};
    SDL_GetDisplayBounds(0, &bounds);
    return bounds;
}

// Full screen on the desktop. The window is also made borderless and as large
// as the desktop, so it covers the screen where no window manager is there to
// honour the full-screen request.
void EnterFullScreen() {
    const SDL_Rect desktop = DesktopBounds();
    SDL_SetWindowBordered(video.window, SDL_FALSE);
    SDL_SetWindowPosition(video.window, desktop.x, desktop.y);
    SDL_SetWindowSize(video.window, desktop.w, desktop.h);
    SDL_SetWindowFullscreen(video.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void LeaveFullScreen() {
    SDL_SetWindowFullscreen(video.window, 0);
    SDL_SetWindowBordered(video.window, SDL_TRUE);
    SDL_SetWindowSize(video.window, video.windowedWidth, video.windowedHeight);
    SDL_SetWindowPosition(video.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void ToggleFullScreen() {
    if (video.window == nullptr) return;
    if (video.fullScreen) LeaveFullScreen();
    else EnterFullScreen();
    video.fullScreen = !video.fullScreen;
    video.presenter.Forget();
}

bool IsAltEnter(const SDL_KeyboardEvent& key) {
    const SDL_Scancode code = key.keysym.scancode;
    return key.repeat == 0 && (key.keysym.mod & KMOD_ALT) != 0 &&
           (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER);
}

// The player's resizing is kept for the next time out of full screen; a
// maximised window goes back to the size it had before.
void KeepWindowedSize(int width, int height) {
    const Uint32 flags = SDL_GetWindowFlags(video.window);
    if (video.fullScreen || (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) != 0) return;
    video.windowedWidth = width;
    video.windowedHeight = height;
}

void HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: hoststate::SetInFront(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED: hoststate::SetInFront(false); break;
    case SDL_WINDOWEVENT_CLOSE: windowsystem::RequestClose(); break;
    // What the window showed is gone (or drawn over): the next frame goes whole.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        KeepWindowedSize(event.data1, event.data2);
        video.presenter.Forget();
        break;
    case SDL_WINDOWEVENT_EXPOSED: video.presenter.Forget(); break;
    default: break;
    }
}

// Whether SDL_VIDEODRIVER (a name or a list of names) asks for `driver`.
bool AskedFor(const char* driver) {
    const char* setting = std::getenv("SDL_VIDEODRIVER");
    if (setting == nullptr) return false;
    std::string names = setting;
    for (size_t start = 0; start <= names.size();) {
        const size_t end = std::min(names.find(',', start), names.size());
        if (SDL_strcasecmp(names.substr(start, end - start).c_str(), driver) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Without a display SDL falls back to drivers that show nothing: the game
// would run where nobody can see or stop it. Only when asked for by name.
bool ShowsNothing(const char* driver) {
    return driver != nullptr &&
           (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0);
}

// Initialises SDL video on first use; false (reason on stderr) when it cannot.
bool InitVideo() {
    if (video.initialised) return true;
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");  // the game paces itself
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "Cannot start the video system: %s\n", SDL_GetError());
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (ShowsNothing(driver) && !AskedFor(driver)) {
        std::fprintf(stderr,
                     "Cannot start the video system: no display to show the game on "
                     "(only SDL's \"%s\" video driver is there)\n",
                     driver);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    video.initialised = true;
    sdlcontroller::Init();  // events are pumped here, so controllers start with the video
    return true;
}

}  // namespace

bool OpenWindow(const char* utf8Title) {
    if (!InitVideo()) return false;
    CloseWindow();
    if (!video.fullScreenChosen) video.fullScreen = !WindowedRequested();
    video.window = SDL_CreateWindow(utf8Title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    video.windowedWidth, video.windowedHeight,
                                    SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (video.window == nullptr) {
        std::fprintf(stderr, "Cannot create the window: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(video.window, SmallestWidth, SmallestHeight);
    if (!video.presenter.Open(video.window)) {
        SDL_DestroyWindow(video.window);
        video.window = nullptr;
        return false;
    }
    SDL_ShowCursor(video.cursorVisible ? SDL_ENABLE : SDL_DISABLE);
    if (video.fullScreen) EnterFullScreen();
    xconnection::Watch(video.window);
    return true;
}

void CloseWindow() {
    video.presenter.Close();
    xconnection::Watch(nullptr);
    if (video.window != nullptr) SDL_DestroyWindow(video.window);
    video.window = nullptr;
}

void ShowWindow() {
    if (video.window == nullptr) return;
    SDL_ShowWindow(video.window);
    SDL_RaiseWindow(video.window);
    video.presenter.ShowBlack();
}

void PumpEvents() {
    if (!video.initialised) return;
    // One read of the X connection, then the queue alone: SDL_PollEvent would
    // read the connection again for every event it hands out. Where nothing
    // came, SDL's pump is left out, but open controllers are still read.
    if (++video.pumps % FullPumpEvery == 0 || xconnection::EventsCame()) SDL_PumpEvents();
    else sdlcontroller::Update();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        switch (event.type) {
        case SDL_QUIT: windowsystem::RequestClose(); break;
        case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
        case SDL_KEYDOWN:
            if (IsAltEnter(event.key)) ToggleFullScreen();
            break;
        case SDL_MOUSEWHEEL: video.wheel += event.wheel.y; break;
        case SDL_CONTROLLERDEVICEADDED: sdlcontroller::Added(event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: sdlcontroller::Removed(event.cdevice.which); break;
        case SDL_RENDER_DEVICE_RESET:
        case SDL_RENDER_TARGETS_RESET: video.presenter.Forget(); break;
        default: break;
        }
    }
}

void SetFullScreen(bool fullScreen) {
    video.fullScreenChosen = true;
    if (video.window == nullptr) video.fullScreen = fullScreen;
    else if (video.fullScreen != fullScreen) ToggleFullScreen();
}

bool IsFullScreen() {
    return video.fullScreenChosen || video.window != nullptr ? video.fullScreen
                                                             : !WindowedRequested();
}

void SetWindowedSize(int width, int height) {
    video.windowedWidth = std::max(width, SmallestWidth);
    video.windowedHeight = std::max(height, SmallestHeight);
    if (video.window != nullptr && !video.fullScreen)
        SDL_SetWindowSize(video.window, video.windowedWidth, video.windowedHeight);
}

void GetWindowedSize(int* width, int* height) {
    *width = video.windowedWidth;
    *height = video.windowedHeight;
}

bool DesktopSize(int* width, int* height) {
    if (!InitVideo()) return false;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return false;
    *width = mode.w;
    *height = mode.h;
    return true;
}

void ShowCursor(bool visible) {
    video.cursorVisible = visible;
    if (video.initialised) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

Result Present(const void* pixels, int pitch, int width, int height, const PixelFormat& format) {
    return video.presenter.Present({pixels, pitch, width, height, format, DrawnChunks::Presented()},
                                   hoststate::PictureScaling());
}

bool ShowMessageBox(const char* utf8Caption, const char* utf8Text) {
    // A stop was asked: the program is ending, and the box would hold it.
    if (!stoprequest::BoxOpens()) return true;
    // Shown without a parent: a full-screen parent could hide the box.
    const int shown =
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, utf8Caption, utf8Text, nullptr);
    stoprequest::BoxCloses();
    if (shown == 0) return true;
    std::fprintf(stderr, "(no message box could be shown: %s)\n", SDL_GetError());
    return false;
}

void FileCreated(const std::string&) {}

}  // namespace platform::hostvideo

namespace platform::sdlvideo {

int TakeWheel() {
    const int wheel = hostvideo::video.wheel;
    hostvideo::video.wheel = 0;
    return wheel;
}

}  // namespace platform::sdlvideo
