// When the real host's events are read. Each read costs system calls (the X
// connection), and a frame asks three times: the pass's message read, the
// keyboard, the mouse. The message read reads the host every time; a device
// read or a closing check reads it only when no read came since its own last
// one, so the program's loop reads the host once a frame, and a loop that
// only polls the keyboard still sees every event.
#pragma once
#include <cstdint>

namespace platform::eventpump {

// Reads the host's events now (nothing on the headless host).
void Pump();
// Reads them unless another read came after this caller's last one, whose
// count `seen` keeps.
void PumpUnlessPumpedSince(uint64_t* seen);

}  // namespace platform::eventpump
