// The SDL host's keyboard, game controllers and mouse.
#include <SDL.h>

#include <cstring>

#include "host/HostInput.h"
#include "sdl/KeyCodes.h"
#include "sdl/SdlController.h"
#include "sdl/SdlVideo.h"

namespace platform::hostinput {

void ReadKeyboard(uint8_t state[256]) {
    // This fills all 256 bytes, so it must run before the controllers are merged or their keys
    // would be overwritten.
    keycodes::ReadSdlKeyboard(state);
    sdlcontroller::MergeIntoKeys(state);
}

void ReadMouse(uint8_t state[16]) {
    int32_t motion[3] = {0, 0, sdlvideo::TakeWheel()};
    int x = 0;
    int y = 0;
    // Reading the relative motion also resets it, so each call reports only the movement since the
    // last.
    const uint32_t buttons = SDL_GetRelativeMouseState(&x, &y);
    motion[0] = x;
    motion[1] = y;
    // Three 4-byte values fill bytes 0 to 11; the buttons follow at 12 to 15.
    std::memcpy(state, motion, sizeof motion);
    const uint32_t order[4] = {SDL_BUTTON_LMASK, SDL_BUTTON_RMASK, SDL_BUTTON_MMASK,
                               SDL_BUTTON_X1MASK};
    for (int i = 0; i < 4; ++i) state[12 + i] = (buttons & order[i]) ? 0x80 : 0;
}

}  // namespace platform::hostinput
