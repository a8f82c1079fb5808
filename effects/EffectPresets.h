// The preset effects: each takes the first inactive emitter of its pool
// (sparkEmitters, flameEmitters, explosionEmitters) and starts it with a
// fixed look. A busy pool simply starts nothing.
#pragma once
#include <cstdint>

#include "effects/ParticleSystem.h"

// The ship's two exhaust trails: started once at start-up, they follow the
// ship from then on and never end.
inline constexpr EmitterSettings ExhaustSettings = {
    .speedX = -10,
    .life = 1,
    .sizeX = 2,
    .sizeY = 2,
    .spread = 1,
    .count = 150,
    .start = {255, 255, 255},
    .end = {0, 0, 255},
};

// The most particles the game starts in one emitter of each pool: a player's
// shot hitting an enemy (150 + 99 sparks), a rocket's flame, the ship's burst
// (100 + 299). ReserveEffectEmitters gives every emitter of a pool room for
// them once, so a fight allocates nothing.
inline constexpr int32_t LargestHitSparks = 249;
inline constexpr int32_t LargestFlame = 100;
inline constexpr int32_t LargestShipBurst = 399;
void ReserveEffectEmitters();

// A short cloud of single-pixel sparks that fade to white.
void HitSparks(int32_t x, int32_t y, int32_t speedX, int32_t speedY, int32_t startRed,
               int32_t startGreen, int32_t startBlue, int32_t count, int32_t life);
// A white spray that cools to dark red: a rocket leaving its launcher.
void LaunchFlame(int32_t x, int32_t y, int32_t speedX, int32_t speedY);
// A yellow ring of sparks and a yellow cloud around the centre: two emitters.
void ExplosionSparks(int32_t x, int32_t y, int32_t extra, int32_t life);
// The ship's end: a cyan burst, a yellow burst and a wide slow cloud: three emitters.
void ShipBurst(int32_t x, int32_t y, int32_t count, int32_t life);
