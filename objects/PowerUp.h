// A drifting bonus: born a capsule that a shot opens, then taken by the ship.
#pragma once
#include <cstdint>

class PowerUp {
public:
    // Restarts the power-up, in play or not.
    bool Spawn(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t type);
    bool Animate();
    // Also runs while inactive; leaving the field ends it.
    void Move();

    int32_t x = 0;
    int32_t y = 0;
    int32_t dx = 0;
    int32_t dy = 0;
    bool active = false;
    bool capsule = false;
    int32_t type = 0;   // 1 guns, 2 energy, 3 mega-bomb charge, 4 speed boost
    int32_t frame = 0;
    int32_t delay = 0;
};
