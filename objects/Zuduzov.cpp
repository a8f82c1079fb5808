/*
 * Holds the ship's own rules: the values a game starts with, steering, choice of picture and
 * damage. Steer turns keys into speed, speed into position and position into the camera height, in
 * that order. Animate and Hit leave the movement alone, and what follows from lost energy is left
 * to the caller.
 */
#include "objects/Zuduzov.h"

#include "core/Random.h"

namespace {

constexpr int32_t NormalTopSpeed = 6;
constexpr int32_t BoostTopSpeed = 14;

int32_t Clamp(int32_t value, int32_t low, int32_t high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

}  // namespace

void Zuduzov::Reset() {
    x = 0;
    y = 300;
    vx = 0;
    vy = 0;
    fx = 0.0f;
    fy = 0.0f;
    lives = 9;
    energy = 100;
    heat = 100;
    weaponMode = WeaponLasers;
    megaCharge = 0;
    speedBoost = false;
    boostTimer = -1;
    respawnTimer = -1;
    weaponDamage = 25;
    autoTargetX = Rand() % 600;
    autoTargetY = Rand() % 500;
    animFrame = 1;
    alive = true;
    hitFlash = false;
    shotsPerFire = 1;
    camera = 300 - y;
}

void Zuduzov::Steer(bool up, bool down, bool left, bool right) {
    const int32_t top = speedBoost ? BoostTopSpeed : NormalTopSpeed;
    if (left) {
        if (vx > -top) vx -= 1;
        lastHorz = -1;
    }
    // From the start at x = 0 two calls only build up speed, as x must end above 2; the third,
    // with vx at 3, moves the ship to 3.
    if (right) {
        if (vx < top) vx += 1;
        lastHorz = +1;
    }
    if (down) {
        if (vy < top) vy += 1;
        lastVert = -1;
    }
    if (up) {
        if (vy > -top) vy -= 1;
        lastVert = +1;
    }
    // A step that would leave the field is not taken, and the speed is kept.
    if (x + vx > 2 && x + vx < 700) x += vx;
    if (y + vy > 0 && y + vy < 560) y += vy;
    // The keys alone cannot pass the limit; this matters when the boost ends and the limit drops
    // from 14 to 6. The step above was still taken at the old speed.
    vx = Clamp(vx, -top, top);
    vy = Clamp(vy, -top, top);
    // Drag only takes away speed in the direction of the last key pressed.
    if (!left && !right) {
        if (lastHorz == +1 && vx > 0) vx -= 1;
        if (lastHorz != +1 && vx < 0) vx += 1;
    }
    // lastVert is +1 for up although up makes vy negative, so the signs here are the reverse of
    // the horizontal case.
    if (!up && !down) {
        if (lastVert == -1 && vy > 0) vy -= 1;
        if (lastVert != -1 && vy < 0) vy += 1;
    }
    // The camera follows the ship between y = 100 and y = 450 and stands still beyond them.
    camera = Clamp(300 - y, -150, 200);
}

void Zuduzov::Animate(bool down, bool up) {
    // While the delay runs, frameBase waits too, so a new gun or damage can show up to six calls
    // late.
    if (animDelay != 0) {
        animDelay -= 1;
        return;
    }
    if (!down && !up) {
        animFrame = animFrame + 1 > 1 ? 0 : animFrame + 1;
        animDelay = 6;
    } else if (up && !down) {
        animFrame = animFrame == 4 ? 5 : 4;
        animDelay = 6;
    } else if (down && !up) {
        animFrame = animFrame == 2 ? 3 : 2;
        animDelay = 6;
    }
    // Two rows of six frames per number of guns, and the damaged look below 50.
    frameBase = shotsPerFire >= 2 ? (shotsPerFire - 1) * 6 : 0;
    // Two guns give 6, and 24 once energy is below 50.
    if (energy < 50) frameBase += 18;
}

void Zuduzov::Hit(int32_t damage, bool invulnerable) {
    if (!invulnerable) energy -= damage;
    hitFlash = true;
}
