#include "sdl/XConnection.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

namespace platform::xconnection {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {
Display* display = nullptr;
}  // namespace

void Watch(SDL_Window* window) {
    display = nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE &&
        info.subsystem == SDL_SYSWM_X11)
        display = info.info.x11.display;
}

bool EventsCame() {
    // Events that came with a reply (the present's sync) were moved into
    // Xlib's queue then; the rest wait on the connection. Xlib's own reading
    // of it takes some five system calls.
    if (display == nullptr || QLength(display) > 0) return true;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    return poll(&connection, 1, 0) != 0;
}
#else
// An SDL without X: nothing to watch, so SDL's pump always runs.
void Watch(SDL_Window*) {}
bool EventsCame() { return true; }
#endif

}  // namespace platform::xconnection
