// What the SDL host's window (SdlVideo.cpp, which implements host/HostVideo.h)
// gives the SDL host's other parts.
#pragma once

namespace platform::sdlvideo {

// Wheel movement since the last call, for the mouse device.
int TakeWheel();

}  // namespace platform::sdlvideo
