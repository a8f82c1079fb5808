#include "SdlVideo.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "HostState.h"
#include "SdlController.h"
#include "WindowSystem.h"

namespace platform::sdlvideo {
namespace {

constexpr int WindowedWidth = 800;
constexpr int WindowedHeight = 600;

struct Video {
    bool initialised = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    uint32_t textureFormat = 0;
    int textureWidth = 0;
    int textureHeight = 0;
    bool fullScreen = false;
    bool cursorVisible = true;
    int logicalWidth = WindowedWidth;
    int logicalHeight = WindowedHeight;
    int wheel = 0;
};
Video video;

// Tests and benchmarks run in a window; the player gets the whole desktop.
bool WindowedRequested() {
    const char* setting = std::getenv("QUARNET_WINDOWED");
    return setting != nullptr && std::strcmp(setting, "1") == 0;
}

void DropTexture() {
    if (video.texture != nullptr) SDL_DestroyTexture(video.texture);
    video.texture = nullptr;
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
    SDL_SetWindowSize(video.window, WindowedWidth, WindowedHeight);
    SDL_SetWindowPosition(video.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void ToggleFullScreen() {
    if (video.window == nullptr) return;
    if (video.fullScreen)
        LeaveFullScreen();
    else
        EnterFullScreen();
    video.fullScreen = !video.fullScreen;
}

bool IsAltEnter(const SDL_KeyboardEvent& key) {
    const SDL_Scancode code = key.keysym.scancode;
    return key.repeat == 0 && (key.keysym.mod & KMOD_ALT) != 0 &&
           (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER);
}

void HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: hoststate::SetInFront(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: hoststate::SetInFront(false); break;
        case SDL_WINDOWEVENT_CLOSE: windowsystem::RequestClose(); break;
        default: break;
    }
}

uint32_t TextureFormatFor(const PixelFormat& format) {
    if (format.bitCount == 32) return SDL_PIXELFORMAT_RGB888;
    return format.greenMask == 0x07E0 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB555;
}

}  // namespace

bool InitVideo() {
    if (video.initialised) return true;
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");   // the game paces itself
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "Cannot start the video system: %s\n", SDL_GetError());
        return false;
    }
    video.initialised = true;
    sdlcontroller::Init();   // events are pumped here, so controllers start with the video
    return true;
}

bool OpenWindow(const char* utf8Title) {
    if (!InitVideo()) return false;
    CloseWindow();
    video.fullScreen = !WindowedRequested();
    video.window = SDL_CreateWindow(utf8Title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    WindowedWidth, WindowedHeight, SDL_WINDOW_HIDDEN);
    if (video.window == nullptr) {
        std::fprintf(stderr, "Cannot create the window: %s\n", SDL_GetError());
        return false;
    }
    video.renderer = SDL_CreateRenderer(video.window, -1, 0);
    if (video.renderer == nullptr) video.renderer = SDL_CreateRenderer(video.window, -1, SDL_RENDERER_SOFTWARE);
    if (video.renderer == nullptr) {
        std::fprintf(stderr, "Cannot draw into the window: %s\n", SDL_GetError());
        SDL_DestroyWindow(video.window);
        video.window = nullptr;
        return false;
    }
    SDL_RenderSetLogicalSize(video.renderer, video.logicalWidth, video.logicalHeight);
    SDL_ShowCursor(video.cursorVisible ? SDL_ENABLE : SDL_DISABLE);
    if (video.fullScreen) EnterFullScreen();
    return true;
}

void CloseWindow() {
    DropTexture();
    if (video.renderer != nullptr) SDL_DestroyRenderer(video.renderer);
    if (video.window != nullptr) SDL_DestroyWindow(video.window);
    video.renderer = nullptr;
    video.window = nullptr;
}

void ShowWindow() {
    if (video.window == nullptr) return;
    SDL_ShowWindow(video.window);
    SDL_RaiseWindow(video.window);
    SDL_SetRenderDrawColor(video.renderer, 0, 0, 0, 255);
    SDL_RenderClear(video.renderer);
    SDL_RenderPresent(video.renderer);
}

void PumpEvents() {
    if (!video.initialised) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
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
            case SDL_RENDER_TARGETS_RESET: DropTexture(); break;
            default: break;
        }
    }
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

int TakeWheel() {
    const int wheel = video.wheel;
    video.wheel = 0;
    return wheel;
}

void SetLogicalSize(int width, int height) {
    video.logicalWidth = width;
    video.logicalHeight = height;
    if (video.renderer != nullptr) SDL_RenderSetLogicalSize(video.renderer, width, height);
}

Result Present(const void* pixels, int pitch, int width, int height, const PixelFormat& format) {
    if (video.renderer == nullptr) return ErrSurfaceLost;
    const uint32_t textureFormat = TextureFormatFor(format);
    if (video.texture == nullptr || video.textureFormat != textureFormat ||
        video.textureWidth != width || video.textureHeight != height) {
        DropTexture();
        video.texture = SDL_CreateTexture(video.renderer, textureFormat,
                                          SDL_TEXTUREACCESS_STREAMING, width, height);
        if (video.texture == nullptr) return ErrSurfaceLost;
        video.textureFormat = textureFormat;
        video.textureWidth = width;
        video.textureHeight = height;
    }
    if (SDL_UpdateTexture(video.texture, nullptr, pixels, pitch) != 0) return ErrSurfaceLost;
    SDL_SetRenderDrawColor(video.renderer, 0, 0, 0, 255);
    SDL_RenderClear(video.renderer);
    SDL_RenderCopy(video.renderer, video.texture, nullptr, nullptr);
    SDL_RenderPresent(video.renderer);
    return Ok;
}

}  // namespace platform::sdlvideo
