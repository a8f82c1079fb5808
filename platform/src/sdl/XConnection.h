// The window's connection to the X server, read directly for one question:
// did anything come? SDL's own pump reads the connection a dozen times and
// polls the controller sockets, some 25 system calls, even when nothing did,
// which is most frames. Only the SDL host calls these.
#pragma once

struct SDL_Window;

namespace platform::xconnection {

// Watches the connection of `window`; where it is not on X (or null), there is
// nothing to watch and EventsCame() answers true.
void Watch(SDL_Window* window);

// Whether events wait to be handled, in Xlib's queue or on the connection:
// one look at the connection, which reads and sends nothing.
bool EventsCame();

}  // namespace platform::xconnection
