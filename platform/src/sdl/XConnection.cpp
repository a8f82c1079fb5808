#include "sdl/XConnection.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

namespace platform::xconnection {
namespace {
#if defined(SDL_VIDEO_DRIVER_X11)
Display* display = nullptr;
#endif
}  // namespace

void Watch(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    display = nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE &&
        info.subsystem == SDL_SYSWM_X11)
        display = info.info.x11.display;
#else
    (void)window;
#endif
}

bool EventsCame() {
#if defined(SDL_VIDEO_DRIVER_X11)
    // Events that came with a reply (the present's sync) were moved into
    // Xlib's queue then; the rest wait on the connection. Xlib's own reading
    // of it takes some five system calls.
    if (display == nullptr || QLength(display) > 0) return true;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    return poll(&connection, 1, 0) != 0;
#else
    return true;
#endif
}

}  // namespace platform::xconnection
