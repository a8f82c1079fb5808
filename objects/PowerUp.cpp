#include "objects/PowerUp.h"

bool PowerUp::Spawn(int32_t startX, int32_t startY, int32_t speedX, int32_t speedY, int32_t kind) {
    x = startX;
    y = startY;
    dx = speedX;
    dy = speedY;
    type = kind;
    capsule = true;
    active = true;
    frame = 0;
    delay = 0;
    return true;
}

// A new picture every sixth call: eight of the capsule, fifteen when open.
void PowerUp::Animate() {
    if (delay < 1) {
        delay = 5;
        const int32_t lastFrame = capsule ? 7 : 14;
        frame = frame < lastFrame ? frame + 1 : 0;
    } else {
        delay -= 1;
    }
}

void PowerUp::Move() {
    x += dx;
    y += dy;
    if (x < -25) active = false;
    if (y < 0 || y > 625) active = false;
}
