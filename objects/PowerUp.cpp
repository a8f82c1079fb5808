#include "objects/PowerUp.h"

bool PowerUp::Spawn(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t type) {
    this->x = x;
    this->y = y;
    this->dx = dx;
    this->dy = dy;
    this->type = type;
    capsule = true;
    active = true;
    frame = 0;
    delay = 0;
    return true;
}

// A new picture every sixth call: eight of the capsule, fifteen when open.
bool PowerUp::Animate() {
    if (delay < 1) {
        delay = 5;
        const int32_t lastFrame = capsule ? 7 : 14;
        frame = frame < lastFrame ? frame + 1 : 0;
    } else {
        delay -= 1;
    }
    return true;
}

void PowerUp::Move() {
    x += dx;
    y += dy;
    if (x < -25) active = false;
    if (y < 0 || y > 625) active = false;
}
