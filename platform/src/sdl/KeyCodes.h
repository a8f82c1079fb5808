// SDL's keyboard state by the classic PC key codes.
#pragma once
#include <cstdint>

namespace platform::keycodes {

// The PC key code of an SDL scancode, or 0 when the key has none.
uint8_t PcCodeOf(int sdlScancode);

// Fills 256 bytes by PC key code (0x80 while held) from SDL's keyboard state.
void ReadSdlKeyboard(uint8_t state[256]);

}  // namespace platform::keycodes
