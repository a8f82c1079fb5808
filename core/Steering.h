// The one steering rule of the enemies and the ship's autopilot.
#pragma once
#include <cstdint>

// Turns a direction factor a tenth towards the target, never beyond +-1; a
// target level with the position leaves it alone. The factor is a double for
// enemies and a float for the ship.
template <typename Factor>
void SteerTowards(Factor& direction, double position, int32_t target) {
    if (target < position) {
        direction -= 0.1;
        if (direction < -1.0) direction = -1.0;
    }
    if (target > position) {
        direction += 0.1;
        if (direction > 1.0) direction = 1.0;
    }
}
