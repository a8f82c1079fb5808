// The browser host's clock. Sleeping hands the page back to the browser
// (the program is built so that its stack survives that), which is when
// keys, focus changes and the sound's requests for samples arrive.
#include <emscripten.h>

#include <cmath>
#include <cstdint>

#include "host/HostClock.h"

namespace platform::hostclock {
namespace {

// Browser timers fire up to a millisecond late, so a wait sleeps until this
// much before its deadline and yields to the browser for the rest. Yielding
// keeps a core busy: two milliseconds of it cost 8 % of one.
constexpr int32_t YieldMilliseconds = 1;

// A sleep of 0 ms only lets the browser take its events. A zero timer would
// do that too, but browsers hold repeated short timers back to 4 ms, which
// overshoots the last 2 ms of a wait that are taken in such steps. The game
// goes on as a user callback, as after emscripten_sleep, so that a program
// whose main returns there ends and the page hears of it.
// Listed in ASYNCIFY_IMPORTS (cmake/WebBuild.cmake).
// JavaScript bodies: clang-format would split its operators.
// clang-format off
EM_JS(void, YieldToBrowser, (), {
    Asyncify.handleSleep((resume) => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => callUserCallback(resume);
        channel.port2.postMessage(0);
    });
});
// clang-format on

}  // namespace

uint32_t Ticks() {
    return static_cast<uint32_t>(static_cast<uint64_t>(std::floor(emscripten_get_now())));
}

void Delay(uint32_t milliseconds) {
    if (milliseconds == 0) YieldToBrowser();
    else emscripten_sleep(milliseconds);
}

void DelayUntil(uint32_t ticks) {
    const auto left = static_cast<int32_t>(ticks - Ticks());
    if (left > YieldMilliseconds) emscripten_sleep(static_cast<unsigned>(left - YieldMilliseconds));
    while (static_cast<int32_t>(ticks - Ticks()) > 0) YieldToBrowser();
}

}  // namespace platform::hostclock
