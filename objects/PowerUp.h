// A drifting bonus: born a capsule that a shot opens, then taken by the ship.
#pragma once
#include <cstdint>

enum PowerUpKind : int32_t {
    PowerUpGuns = 1,        // one gun more, up to three, then the side shots
    PowerUpEnergy = 2,      // full energy
    PowerUpMegaCharge = 3,  // a quarter of a mega bomb
    PowerUpSpeedBoost = 4,
};
constexpr int32_t PowerUpKindCount = 4;

class PowerUp {
public:
    // Restarts the power-up, in play or not.
    bool Spawn(int32_t startX, int32_t startY, int32_t speedX, int32_t speedY, int32_t kind);
    void Animate();
    // Also runs while inactive; leaving the field ends it.
    void Move();

    int32_t x = 0;
    int32_t y = 0;
    int32_t dx = 0;
    int32_t dy = 0;
    bool active = false;
    bool capsule = false;
    int32_t type = 0;  // a PowerUpKind
    int32_t frame = 0;
    int32_t delay = 0;
};
