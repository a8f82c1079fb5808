// Shows the game's frames in the SDL window, letterboxed. One of two paths,
// chosen once when the window opens: the graphics card's renderer where there
// is a card, or else the window's own surface (shared memory with the X
// server), which the frame is converted and stretched into in one pass.
#pragma once
#include <cstdint>

#include "platform/Types.h"
#include "video/Letterbox.h"
#include "video/LetterboxPainter.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class SdlPresenter {
public:
    enum class Path { Renderer, WindowSurface };

    // False (reason on stderr) when the window cannot be drawn into.
    bool Open(SDL_Window* window);
    void Close();
    Path ChosenPath() const { return path_; }

    // Shows a black window (before the first frame).
    void ShowBlack();
    // The window's size or its drawing device changed: the next frame starts afresh.
    void Forget();
    Result Present(const FrameView& frame, Scaling scaling);

private:
    Result PresentRendered(const FrameView& frame, Scaling scaling);
    Result PresentOnSurface(const FrameView& frame, Scaling scaling);
    Result Upload(const FrameView& frame, uint32_t sourceFormat);
    void DropTexture();

    SDL_Window* window_ = nullptr;
    Path path_ = Path::WindowSurface;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    uint32_t textureFormat_ = 0;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    LetterboxPainter painter_;
};

}  // namespace platform
