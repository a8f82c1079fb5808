/*
 * Counts the reads of the host's events, so a caller can skip its own after someone else's.
 */
#include "host/EventPump.h"

#include "host/HostVideo.h"
#include "platform/Host.h"

namespace platform::eventpump {
namespace {
uint64_t pumps = 0;
}  // namespace

void Pump() {
    if (host::IsHeadless()) return;
    hostvideo::PumpEvents();
    ++pumps;
}

// With `seen` at 4 and `pumps` at 5 nothing is read and `seen` becomes 5; an immediate second call
// reads.
void PumpUnlessPumpedSince(uint64_t* seen) {
    if (*seen == pumps) Pump();
    *seen = pumps;
}

}  // namespace platform::eventpump
