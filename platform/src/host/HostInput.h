// The real host's keyboard and mouse, read once a frame by the input devices.
#pragma once
#include <cstdint>

namespace platform::hostinput {

// 256 bytes by PC key code, 0x80 while held; a game controller reads as the
// keys it stands for.
void ReadKeyboard(uint8_t state[256]);
// 16 bytes: x, y and wheel motion since the last read (32-bit each), then
// four buttons (0x80 while held).
void ReadMouse(uint8_t state[16]);

}  // namespace platform::hostinput
