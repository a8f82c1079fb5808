// The SDL host's window behind the shared window calls.
#include <SDL.h>

#include <cstdio>

#include "HostVideo.h"
#include "SdlVideo.h"
#include "StopRequest.h"

namespace platform::hostvideo {

bool OpenWindow(const char* utf8Title) { return sdlvideo::OpenWindow(utf8Title); }
void CloseWindow() { sdlvideo::CloseWindow(); }
void ShowWindow() { sdlvideo::ShowWindow(); }
void PumpEvents() { sdlvideo::PumpEvents(); }
void SetFullScreen(bool fullScreen) { sdlvideo::SetFullScreen(fullScreen); }
bool IsFullScreen() { return sdlvideo::IsFullScreen(); }
bool DesktopSize(int* width, int* height) { return sdlvideo::DesktopSize(width, height); }
void ShowCursor(bool visible) { sdlvideo::ShowCursor(visible); }

Result Present(const void* pixels, int pitch, int width, int height, const PixelFormat& format) {
    return sdlvideo::Present(pixels, pitch, width, height, format);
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
