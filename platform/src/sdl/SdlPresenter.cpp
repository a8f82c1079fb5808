#include "sdl/SdlPresenter.h"

#include <SDL.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace platform {
namespace {

// QUARNET_PRESENT=renderer or =surface takes that path whatever the machine
// has, so that both can be measured on one machine.
enum class Wanted { Either, Renderer, WindowSurface };

Wanted WantedPath() {
    const char* setting = std::getenv("QUARNET_PRESENT");
    if (setting == nullptr) return Wanted::Either;
    if (std::strcmp(setting, "renderer") == 0) return Wanted::Renderer;
    if (std::strcmp(setting, "surface") == 0) return Wanted::WindowSurface;
    return Wanted::Either;
}

// Without a render node there is no graphics card to draw with, and trying
// OpenGL would only load its software rasteriser.
bool HasGraphicsCard() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return std::filesystem::exists("/dev/nvidia0", error);
}

// An OpenGL that is itself drawn in software (a machine without a graphics
// card) costs far more than drawing into the window's surface.
bool DrawsThroughSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return false;
    constexpr unsigned int GlRenderer = 0x1F01;
    const auto* name = reinterpret_cast<const char*>(getString(GlRenderer));
    return name != nullptr &&
           (std::strstr(name, "llvmpipe") != nullptr || std::strstr(name, "softpipe") != nullptr ||
            std::strstr(name, "Software") != nullptr);
}

SDL_Renderer* CardRenderer(SDL_Window* window, Wanted wanted) {
    if (wanted == Wanted::WindowSurface || (wanted == Wanted::Either && !HasGraphicsCard()))
        return nullptr;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer != nullptr && wanted == Wanted::Either && DrawsThroughSoftwareGl(renderer)) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    return renderer;
}

// The one-pass drawing writes 32-bit pixels of 8-bit channels.
bool SurfaceTakes32BitPixels(SDL_Window* window) {
    const uint32_t format = SDL_GetWindowPixelFormat(window);
    int bits = 0;
    uint32_t red = 0, green = 0, blue = 0, alpha = 0;
    if (SDL_BYTESPERPIXEL(format) != 4 ||
        SDL_PixelFormatEnumToMasks(format, &bits, &red, &green, &blue, &alpha) != SDL_TRUE)
        return false;
    return std::popcount(red) == 8 && std::popcount(green) == 8 && std::popcount(blue) == 8;
}

Pixel32Layout LayoutOf(const SDL_PixelFormat& format) {
    return {format.Rshift, format.Gshift, format.Bshift, format.Amask};
}

uint32_t TextureFormatFor(const PixelFormat& format) {
    if (format.bitCount == 32) return SDL_PIXELFORMAT_RGB888;
    return format.greenMask == 0x07E0 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB555;
}

// SDL's software renderer stretches quickly only between pictures of one pixel
// format, so it gets the picture in the window's format, converted on upload.
uint32_t PresentedFormatFor(SDL_Renderer* renderer, SDL_Window* window, uint32_t sourceFormat) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) == 0)
        return sourceFormat;
    const uint32_t windowFormat = SDL_GetWindowPixelFormat(window);
    return windowFormat == SDL_PIXELFORMAT_UNKNOWN ? sourceFormat : windowFormat;
}

}  // namespace

bool SdlPresenter::Open(SDL_Window* window) {
    Close();
    window_ = window;
    renderer_ = CardRenderer(window, WantedPath());
    // The window's surface (or SDL's software renderer) draws into the
    // window's own framebuffer, not through a texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (renderer_ == nullptr && !SurfaceTakes32BitPixels(window))
        renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    path_ = renderer_ != nullptr ? Path::Renderer : Path::WindowSurface;
    if (path_ == Path::WindowSurface && SDL_GetWindowSurface(window) == nullptr) {
        std::fprintf(stderr, "Cannot draw into the window: %s\n", SDL_GetError());
        window_ = nullptr;
        return false;
    }
    return true;
}

void SdlPresenter::Close() {
    DropTexture();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    window_ = nullptr;
    painter_.Forget();
}

void SdlPresenter::DropTexture() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
}

void SdlPresenter::Forget() {
    DropTexture();
    painter_.Forget();
}

void SdlPresenter::ShowBlack() {
    if (renderer_ != nullptr) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderPresent(renderer_);
        return;
    }
    if (window_ == nullptr) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_UpdateWindowSurface(window_);
    painter_.Forget();
}

Result SdlPresenter::Present(const FrameView& frame, Scaling scaling) {
    if (window_ == nullptr) return ErrSurfaceLost;
    return path_ == Path::Renderer ? PresentRendered(frame, scaling)
                                   : PresentOnSurface(frame, scaling);
}

Result SdlPresenter::PresentOnSurface(const FrameView& frame, Scaling scaling) {
    // The same surface until the window changes size; then SDL makes a new one.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return ErrSurfaceLost;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return ErrSurfaceLost;
    const PictureView picture{surface->pixels, surface->pitch, surface->w, surface->h,
                              LayoutOf(*surface->format)};
    const Rect changed = painter_.Draw(frame, picture, scaling);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    // The window keeps what it was sent; only the changed part is sent again.
    if (changed.right <= changed.left) return Ok;
    const SDL_Rect sent{changed.left, changed.top, changed.right - changed.left,
                        changed.bottom - changed.top};
    if (SDL_UpdateWindowSurfaceRects(window_, &sent, 1) == 0) return Ok;
    // The window did not get this frame's changes: the next frame goes whole.
    painter_.Forget();
    return ErrSurfaceLost;
}

Result SdlPresenter::Upload(const FrameView& frame, uint32_t sourceFormat) {
    if (textureFormat_ == sourceFormat)
        return SDL_UpdateTexture(texture_, nullptr, frame.pixels, frame.pitch) == 0
                   ? Ok
                   : ErrSurfaceLost;
    void* texturePixels = nullptr;
    int texturePitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &texturePixels, &texturePitch) != 0)
        return ErrSurfaceLost;
    const int converted =
        SDL_ConvertPixels(textureWidth_, textureHeight_, sourceFormat, frame.pixels, frame.pitch,
                          textureFormat_, texturePixels, texturePitch);
    SDL_UnlockTexture(texture_);
    return converted == 0 ? Ok : ErrSurfaceLost;
}

Result SdlPresenter::PresentRendered(const FrameView& frame, Scaling scaling) {
    const uint32_t sourceFormat = TextureFormatFor(frame.format);
    const uint32_t textureFormat = PresentedFormatFor(renderer_, window_, sourceFormat);
    if (texture_ == nullptr || textureFormat_ != textureFormat || textureWidth_ != frame.width ||
        textureHeight_ != frame.height) {
        DropTexture();
        texture_ = SDL_CreateTexture(renderer_, textureFormat, SDL_TEXTUREACCESS_STREAMING,
                                     frame.width, frame.height);
        if (texture_ == nullptr) return ErrSurfaceLost;
        textureFormat_ = textureFormat;
        textureWidth_ = frame.width;
        textureHeight_ = frame.height;
    }
    if (const Result uploaded = Upload(frame, sourceFormat); Failed(uploaded)) return uploaded;
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return ErrSurfaceLost;
    const Rect area = LetterboxArea(width, height, frame.width, frame.height, scaling);
    const SDL_Rect dest{area.left, area.top, area.right - area.left, area.bottom - area.top};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
    SDL_RenderPresent(renderer_);
    return Ok;
}

}  // namespace platform
