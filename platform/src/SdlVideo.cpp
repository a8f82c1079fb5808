/*
 * Holds one SDL window with its renderer and streaming texture in a single shared state, and shows
 * frames through them. OpenWindow starts SDL video if needed, replaces an earlier window and
 * leaves the new one hidden until ShowWindow. Present uploads pixels into the texture, recreating
 * it when size or format changes, and draws it over a cleared background. PumpEvents turns SDL
 * events into close requests, focus state, full-screen switches, wheel movement and controller
 * changes. Cursor visibility and logical size are remembered without a window and applied when one
 * opens.
 */
#include "SdlVideo.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "HostState.h"
#include "SdlController.h"
#include "WindowSystem.h"

namespace platform::sdlvideo {
namespace {

constexpr int WindowedWidth = 800;
constexpr int WindowedHeight = 600;

// The texture belongs to the renderer and the renderer to the window, which fixes the order of
// teardown. The texture's format and size mean something only while `texture` is not null, because
// DropTexture leaves them as they were.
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
    // Only the exact value "1" asks for a window; an unset variable or other text means full
    // screen.
    const char* setting = std::getenv("QUARNET_WINDOWED");
    return setting != nullptr && std::strcmp(setting, "1") == 0;
}

void DropTexture() {
    if (video.texture != nullptr) SDL_DestroyTexture(video.texture);
    video.texture = nullptr;
}

SDL_Rect DesktopBounds() {
    // The preset rectangle stands in when SDL cannot report the bounds of display 0.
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

// Full screen ends first, so that border, size and position apply to an ordinary window. The
// window comes back centred at 800 x 600, wherever it was before.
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
    // Holding the keys down sends repeated key-down events; without the repeat test the window
    // would keep flipping between the two modes.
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
    // SDL's RGB888 is a 32-bit format with an unused top byte, so it matches four-byte pixels
    // despite its name.
    if (format.bitCount == 32) return SDL_PIXELFORMAT_RGB888;
    return format.greenMask == 0x07E0 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB555;
}

}  // namespace

// Whether SDL_VIDEODRIVER (a name or a list of names) asks for `driver`.
bool AskedFor(const char* driver) {
    const char* setting = std::getenv("SDL_VIDEODRIVER");
    if (setting == nullptr) return false;
    std::string names = setting;
    // With "x11,dummy" the first round takes "x11" and moves start to 4; the second finds no
    // comma, takes the rest up to 9 and moves start to 10, which ends the loop. Capping the end at
    // the size keeps npos out of the arithmetic.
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
    return driver != nullptr && (SDL_strcasecmp(driver, "offscreen") == 0 ||
                                 SDL_strcasecmp(driver, "dummy") == 0);
}

bool InitVideo() {
    if (video.initialised) return true;
    // SDL reads this hint when a renderer is created, so it has to be set before CreateRenderer
    // runs.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");   // the game paces itself
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "Cannot start the video system: %s\n", SDL_GetError());
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (ShowsNothing(driver) && !AskedFor(driver)) {
        std::fprintf(stderr, "Cannot start the video system: no display to show the game on "
                             "(only SDL's \"%s\" video driver is there)\n", driver);
        // The subsystem is shut down again and `initialised` stays false, so a later call makes a
        // fresh attempt.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // PumpEvents and ShowCursor test this flag before they call SDL, so it is set only once the
    // driver has been accepted.
    video.initialised = true;
    sdlcontroller::Init();   // events are pumped here, so controllers start with the video
    return true;
}

// An OpenGL that is itself drawn in software (a machine without a graphics
// card) costs far more than SDL's own software renderer for an 800 x 600 picture.
bool DrawsThroughSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // Comparing six characters also catches SDL's "opengles" and "opengles2" renderers.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    // glGetString needs a current OpenGL context, so this check belongs right after the renderer's
    // creation. Looking the function up through SDL avoids linking against an OpenGL library.
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return false;
    constexpr unsigned int GlRenderer = 0x1F01;
    const auto* name = reinterpret_cast<const char*>(getString(GlRenderer));
    return name != nullptr && (std::strstr(name, "llvmpipe") != nullptr ||
                               std::strstr(name, "softpipe") != nullptr ||
                               std::strstr(name, "Software") != nullptr);
}

// Without a render node there is no graphics card to draw with, and trying
// OpenGL would only load its software rasteriser.
bool HasGraphicsCard() {
    std::error_code error;
    // With the error code passed in, a missing /dev/dri gives an empty loop instead of an
    // exception. A matching entry is named like renderD128.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return std::filesystem::exists("/dev/nvidia0", error);
}

// The graphics card's renderer where there is one; SDL's software renderer
// onto the window's own framebuffer otherwise.
SDL_Renderer* CreateRenderer(SDL_Window* window) {
    SDL_Renderer* renderer = HasGraphicsCard() ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (renderer != nullptr && DrawsThroughSoftwareGl(renderer)) {
        // A window can have only one renderer, so the rejected one must go before the software
        // renderer can be created.
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (renderer == nullptr) {
        // Tells SDL not to route the window's framebuffer through an accelerated renderer, which
        // could bring back the OpenGL just ruled out. It must be set before the software renderer
        // is created.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    return renderer;
}

bool OpenWindow(const char* utf8Title) {
    if (!InitVideo()) return false;
    CloseWindow();
    // The mode is chosen anew for each window, so an earlier Alt+Enter does not carry over.
    video.fullScreen = !WindowedRequested();
    video.window = SDL_CreateWindow(utf8Title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    WindowedWidth, WindowedHeight, SDL_WINDOW_HIDDEN);
    if (video.window == nullptr) {
        std::fprintf(stderr, "Cannot create the window: %s\n", SDL_GetError());
        return false;
    }
    video.renderer = CreateRenderer(video.window);
    if (video.renderer == nullptr) {
        std::fprintf(stderr, "Cannot draw into the window: %s\n", SDL_GetError());
        // On failure the window goes too. Window and renderer therefore exist together or not at
        // all, and ShowWindow relies on that when it checks only the window.
        SDL_DestroyWindow(video.window);
        video.window = nullptr;
        return false;
    }
    SDL_RenderSetLogicalSize(video.renderer, video.logicalWidth, video.logicalHeight);
    SDL_ShowCursor(video.cursorVisible ? SDL_ENABLE : SDL_DISABLE);
    if (video.fullScreen) EnterFullScreen();
    return true;
}

// Teardown runs from texture to renderer to window, since destroying an owner first would leave
// the next call with a dead handle. Nulling the pointers lets OpenWindow call this when nothing is
// open.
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
    // Presents one black picture so that the window has defined contents until the first Present.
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
            // Events add up until TakeWheel collects them: steps of 1, 1 and -1 between two calls
            // are returned as 1.
            case SDL_MOUSEWHEEL: video.wheel += event.wheel.y; break;
            case SDL_CONTROLLERDEVICEADDED: sdlcontroller::Added(event.cdevice.which); break;
            case SDL_CONTROLLERDEVICEREMOVED: sdlcontroller::Removed(event.cdevice.which); break;
            case SDL_RENDER_DEVICE_RESET:
            // A reset loses the texture or its contents. Dropping it makes the next Present create
            // a new one and fill it again.
            case SDL_RENDER_TARGETS_RESET: DropTexture(); break;
            default: break;
        }
    }
}

// May be called before a window exists, as it starts SDL video itself. The outputs are written
// only on success.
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
    // SDL fits this size into the window and keeps its proportions: 800 x 600 on a 1920 x 1080
    // desktop is scaled by 1.8 to 1440 x 1080, with bars 240 wide at each side.
    if (video.renderer != nullptr) SDL_RenderSetLogicalSize(video.renderer, width, height);
}

// SDL's software renderer stretches quickly only between pictures of one pixel
// format, so it gets the picture in the window's format, converted on upload.
uint32_t PresentedFormatFor(uint32_t sourceFormat) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(video.renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) == 0)
        return sourceFormat;
    const uint32_t windowFormat = SDL_GetWindowPixelFormat(video.window);
    return windowFormat == SDL_PIXELFORMAT_UNKNOWN ? sourceFormat : windowFormat;
}

// Expects the texture Present has just checked, with the same width and height as the pixels.
// Equal formats are copied directly; otherwise the pixels are converted straight into the locked
// texture, whose row pitch may differ from the source's. The texture is unlocked even when the
// conversion fails.
Result Upload(const void* pixels, int pitch, uint32_t sourceFormat) {
    if (video.textureFormat == sourceFormat)
        return SDL_UpdateTexture(video.texture, nullptr, pixels, pitch) == 0 ? Ok : ErrSurfaceLost;
    void* texturePixels = nullptr;
    int texturePitch = 0;
    if (SDL_LockTexture(video.texture, nullptr, &texturePixels, &texturePitch) != 0) return ErrSurfaceLost;
    const int converted = SDL_ConvertPixels(video.textureWidth, video.textureHeight, sourceFormat, pixels,
                                            pitch, video.textureFormat, texturePixels, texturePitch);
    SDL_UnlockTexture(video.texture);
    return converted == 0 ? Ok : ErrSurfaceLost;
}

Result Present(const void* pixels, int pitch, int width, int height, const PixelFormat& format) {
    if (video.renderer == nullptr) return ErrSurfaceLost;
    const uint32_t sourceFormat = TextureFormatFor(format);
    const uint32_t textureFormat = PresentedFormatFor(sourceFormat);
    // The pointer is tested first because the remembered format and size outlive a dropped
    // texture.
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
    // A failed upload returns before anything is drawn, so the picture already on screen stays.
    if (const Result uploaded = Upload(pixels, pitch, sourceFormat); Failed(uploaded)) return uploaded;
    SDL_SetRenderDrawColor(video.renderer, 0, 0, 0, 255);
    // The renderer's contents are undefined after a present, so each frame clears them; this also
    // blackens the bars around the logical area.
    SDL_RenderClear(video.renderer);
    SDL_RenderCopy(video.renderer, video.texture, nullptr, nullptr);
    SDL_RenderPresent(video.renderer);
    return Ok;
}

}  // namespace platform::sdlvideo
