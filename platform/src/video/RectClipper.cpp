/*
 * Copies the caller's rectangles, leaving the old list alone when arguments are refused or a fault
 * is taken.
 */
#include "video/RectClipper.h"

#include "platform/Faults.h"

namespace platform {

Result RectClipper::SetClipList(const Rect* rects, int count) {
    if (const Result fault = TakeFault(Op::SetClipList); Failed(fault)) return fault;
    if (count < 0 || (count > 0 && rects == nullptr)) return ErrInvalidParams;
    rects_.assign(rects, rects + count);
    // An empty list still counts as set.
    hasList_ = true;
    return Ok;
}

void RectClipper::Release() {
    if (refs_.Drop()) delete this;
}

}  // namespace platform
