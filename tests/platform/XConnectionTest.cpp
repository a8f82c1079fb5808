// The look at the window's X connection that decides whether SDL's event
// pump runs (run under Xvfb): it must see every event that waits, on the
// connection or already read into Xlib's queue, and nothing once all is read.
#include <gtest/gtest.h>

#include "sdl/XConnection.h"

// Last: Xlib's macros (None, Bool) would break the headers above.
#include <SDL.h>
#include <SDL_syswm.h>

using namespace platform;

namespace {

// An event from another client of the server, sent to `window`.
void SendFrom(Display* other, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(other, "QN_TEST", False);
    event.xclient.format = 32;
    XSendEvent(other, window, False, NoEventMask, &event);
    XSync(other, False);  // the server has passed it on when this returns
}

bool CameWithin(Uint32 milliseconds) {
    const Uint32 start = SDL_GetTicks();
    while (!xconnection::EventsCame())
        if (SDL_GetTicks() - start > milliseconds) return false;
    return true;
}

TEST(XConnection, SeesEventsOnTheConnectionAndInXlibsQueue) {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("XConnection", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_EQ(SDL_GetWindowWMInfo(window, &info), SDL_TRUE);
    ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
    Display* ours = info.info.x11.display;
    const Window xwindow = info.info.x11.window;
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);

    // Not watching a window: the pump always runs.
    xconnection::Watch(nullptr);
    EXPECT_TRUE(xconnection::EventsCame());

    xconnection::Watch(window);
    XSync(ours, False);
    SDL_PumpEvents();
    EXPECT_FALSE(xconnection::EventsCame()) << "all was read";

    SendFrom(other, xwindow);
    EXPECT_TRUE(CameWithin(2000)) << "waiting on the connection";
    SDL_PumpEvents();
    EXPECT_FALSE(xconnection::EventsCame()) << "the pump read it";

    // A round trip of ours reads what came before its reply into Xlib's
    // queue, as presenting's does: the connection is quiet then.
    SendFrom(other, xwindow);
    XSync(ours, False);
    EXPECT_TRUE(xconnection::EventsCame()) << "in Xlib's queue";
    SDL_PumpEvents();
    EXPECT_FALSE(xconnection::EventsCame());

    xconnection::Watch(nullptr);
    XCloseDisplay(other);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

}  // namespace
