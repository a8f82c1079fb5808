// The browser host: a page gets no stop signals, so nothing is caught.
#include "host/StopRequest.h"
#include "platform/StopSignals.h"

namespace platform {

void CatchStopSignals(int (*)()) {}

namespace stoprequest {

bool Take() { return false; }
bool BoxOpens() { return true; }
void BoxCloses() {}

}  // namespace stoprequest
}  // namespace platform
