// A large picture a buffer holds in whole chunks over its cleared background:
// the title's splash, the play screen's panel. Drawn the same way into the
// same place on the same background, such a chunk comes out the same, so the
// next frame that draws it again need not write it, and presenting need not
// look at it while the frame shown before held it too.
#pragma once
#include <cstdint>

#include "platform/Types.h"

namespace platform {

struct HeldPicture {
    uint64_t sourceContent = 0;  // the source surface's content (0: no picture)
    Rect source;                 // the part of the source blitted
    Rect destination;            // where it went
    Rect shown;                  // the part of that on the surface
    bool keyed = false;          // pixels in keyLow..keyHigh show the background
    uint32_t keyLow = 0;
    uint32_t keyHigh = 0;
    uint32_t background = 0;

    bool operator==(const HeldPicture&) const = default;
};

}  // namespace platform
