#include "LateFrames.h"

#include "platform/Clock.h"
#include "platform/Host.h"

namespace {
// How many frames in 1,000 start how late: each band's share, its least
// lateness and how many milliseconds it spans.
struct LateBand {
    uint32_t perThousand;
    uint32_t leastMs;
    uint32_t spanMs;
};

constexpr LateBand QuietBands[] = {{958, 0, 1}, {29, 1, 1}, {10, 2, 1}, {2, 3, 1}, {1, 4, 4}};
constexpr LateBand BusyBands[] = {{720, 0, 1}, {200, 1, 3}, {80, 4, 12}};

template <size_t Count>
constexpr bool OneThousand(const LateBand (&bands)[Count]) {
    uint32_t sum = 0;
    for (const LateBand& band : bands) sum += band.perThousand;
    return sum == 1000;
}
static_assert(OneThousand(QuietBands) && OneThousand(BusyBands));

// The band a draw falls in picks the share, the draw's higher digits the milliseconds in it.
template <size_t Count>
uint32_t Lateness(const LateBand (&bands)[Count], uint32_t draw) {
    uint32_t share = draw % 1000;
    for (const LateBand& band : bands) {
        if (share < band.perThousand) return band.leastMs + draw / 1000 % band.spanMs;
        share -= band.perThousand;
    }
    return 0;
}
}  // namespace

void LateFrames::StartClock() const { platform::host::SetTime(seed); }

void LateFrames::DelayNextFrame() {
    platform::host::SetTime(platform::HostTime() + NextLateness());
}

uint32_t LateFrames::NextLateness() {
    state = state * 1664525u + 1013904223u;
    const uint32_t draw = state >> 8;
    return pace == MachinePace::Quiet ? Lateness(QuietBands, draw) : Lateness(BusyBands, draw);
}
