// The browser host's clock. Sleeping hands the page back to the browser
// (the program is built so that its stack survives that), which is when
// keys, focus changes and the sound's requests for samples arrive.
#include <emscripten.h>

#include <cmath>
#include <cstdint>

#include "HostClock.h"

namespace platform::hostclock {

uint32_t Ticks() {
    return static_cast<uint32_t>(static_cast<uint64_t>(std::floor(emscripten_get_now())));
}

void Delay(uint32_t milliseconds) { emscripten_sleep(milliseconds); }

}  // namespace platform::hostclock
