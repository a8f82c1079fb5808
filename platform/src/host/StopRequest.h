// The hosts' side of the stop signals (platform/StopSignals.h).
#pragma once

namespace platform::stoprequest {

// True once after stop signals arrived: the caller closes the window.
bool Take();
// Brackets a message box that waits for a click. False when a stop was asked
// already: the box is not shown, since the program is ending.
bool BoxOpens();
void BoxCloses();

}  // namespace platform::stoprequest
