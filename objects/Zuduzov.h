// The player's ship: position and speed, energy, weapons, power-up effects,
// autopilot targets, score and sprite animation. The game frame reads and
// writes the fields directly.
#pragma once
#include <cstdint>

enum WeaponMode : int32_t {
    WeaponLasers = 1,           // one to three lasers forward
    WeaponLasersAndFlanks = 2,  // and a rising and a falling shot
};

class Zuduzov {
public:
    // Start of a game; keeps score, last keys, frame base and animation delay.
    void Reset();
    // Keyboard control: acceleration, the edges of the field, drag, camera.
    void Steer(bool up, bool down, bool left, bool right);
    // Chooses the sprite frame; changes it at most every seventh call.
    void Animate(bool down, bool up);
    // Every kind of damage; invulnerable keeps the energy but still flashes.
    void Hit(int32_t damage, bool invulnerable);

    int32_t x = 0;
    int32_t y = 300;
    int32_t vx = 0;
    int32_t vy = 0;
    float fx = 0.0f;
    float fy = 0.0f;
    int32_t lastHorz = 0;
    int32_t lastVert = 0;
    int32_t lives = 2;
    int32_t energy = 100;
    int32_t heat = 100;
    int32_t camera = 0;
    int32_t weaponMode = WeaponLasers;
    int32_t megaCharge = 0;
    int32_t frameBase = 0;
    int32_t boostTimer = -1;
    int32_t respawnTimer = -1;
    int32_t weaponDamage = 25;
    int32_t autoTargetX = 0;
    int32_t autoTargetY = 0;
    int32_t score = 0;
    int32_t animFrame = 1;
    bool speedBoost = false;
    bool alive = true;
    bool hitFlash = false;
    int32_t animDelay = 0;
    int32_t shotsPerFire = 1;
};
