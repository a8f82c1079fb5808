// The preset effects on the global emitter pools. The random values of each
// emitter are drawn in a fixed order: the end colour's red (where random),
// then speedY, speedX, y, x.
#include "effects/EffectPresets.h"

#include "core/GameObjects.h"
#include "core/Random.h"
#include "effects/ParticleSystem.h"
#include "platform/Clock.h"

namespace {

// n must not be 0, since the remainder divides by it.
int R(int n) { return Rand() % n; }

// The same clock value starts the same sequence again, so effects started within one tick can draw
// equal numbers.
void SeedFromClock() { Reseed(platform::TimeGetTime()); }

// The first emitter of the pool that is not running, or null.
template <int N>
ParticleSystem* FreeEmitter(ParticleSystem (&pool)[N]) {
    // Pool order decides which emitter is taken. One that Update has reset counts as free again,
    // and one whose Init failed stays free.
    for (ParticleSystem& emitter : pool)
        if (!emitter.IsActive()) return &emitter;
    return nullptr;
}

// A yellow emitter around (x, y) cooling to a random red, as the second and
// third emitters of the explosions use: speeds in -range/2 .. range/2 - 1.
void StartYellowAroundCentre(int32_t x, int32_t y, int32_t speedRange, int32_t life, int32_t size,
                             int32_t spread, int32_t count, int32_t mode) {
    // The pool is searched before any number is drawn, so a full pool leaves the random sequence
    // where it was.
    ParticleSystem* emitter = FreeEmitter(explosionEmitters);
    if (!emitter) return;
    const int32_t endRed = 150 + R(100);
    // Named locals fix the order of the draws: written inside the braces below, they would run in
    // member order, x and y first. A range of 10 gives -5 to 4, a range of 4 gives -2 to 1.
    const int32_t speedY = R(speedRange) - speedRange / 2;
    const int32_t speedX = R(speedRange) - speedRange / 2;
    // One start point is drawn for the whole emitter, from y - 20 to y + 19 and likewise across;
    // Init then places the particles relative to it.
    const int32_t startY = y - 20 + R(40);
    const int32_t startX = x - 20 + R(40);
    emitter->Init(&painter, {.x = startX,
                             .y = startY,
                             .speedX = speedX,
                             .speedY = speedY,
                             .life = life,
                             .sizeX = size,
                             .sizeY = size,
                             .spread = spread,
                             .count = count,
                             .start = {255, 255, 0},
                             .end = {endRed, 0, 0},
                             .mode = mode});
}

}  // namespace

void ReserveEffectEmitters() {
    // Reserve skips a running emitter, so this belongs before the first effect. The explosion pool
    // serves both ExplosionSparks and ShipBurst and is sized for the larger of them.
    for (ParticleSystem& emitter : sparkEmitters) emitter.Reserve(LargestHitSparks);
    for (ParticleSystem& emitter : flameEmitters) emitter.Reserve(LargestFlame);
    for (ParticleSystem& emitter : explosionEmitters) emitter.Reserve(LargestShipBurst);
}

void HitSparks(int32_t x, int32_t y, int32_t speedX, int32_t speedY, int32_t startRed,
               int32_t startGreen, int32_t startBlue, int32_t count, int32_t life) {
    ParticleSystem* emitter = FreeEmitter(sparkEmitters);
    if (!emitter) return;
    // The spread is 2, 3 or 4, so Init adds its extra cloud speed: a spread of 4 adds -2 to 1 on
    // each axis.
    const int32_t spread = 2 + R(3);
    emitter->Init(&painter, {.x = x,
                             .y = y,
                             .speedX = speedX,
                             .speedY = speedY,
                             .life = life,
                             .spread = spread,
                             .count = count,
                             .start = {startRed, startGreen, startBlue},
                             .end = {255, 255, 255}});
}

// The variation comes from Init alone: each particle gets its own angle and a life of 5 to 24
// updates.
void LaunchFlame(int32_t x, int32_t y, int32_t speedX, int32_t speedY) {
    ParticleSystem* emitter = FreeEmitter(flameEmitters);
    if (!emitter) return;
    emitter->Init(&painter, {.x = x,
                             .y = y,
                             .speedX = speedX,
                             .speedY = speedY,
                             .life = 5,
                             .spread = 2,
                             .count = LargestFlame,
                             .start = {255, 255, 255},
                             .end = {225, 0, 0},
                             .mode = ParticleBurst});
}

// The ring takes extra + 40 particles, so an extra of up to 359 fits the 399 reserved for each
// emitter.
void ExplosionSparks(int32_t x, int32_t y, int32_t extra, int32_t life) {
    SeedFromClock();
    // A successful Init marks the ring active, so the search for the cloud moves on to another
    // emitter. With a single free emitter only the ring appears.
    if (ParticleSystem* ring = FreeEmitter(explosionEmitters)) {
        // Each speed scales one axis of the ring: unequal draws give an ellipse, and a 0 flattens
        // it to a line.
        const int32_t speedY = R(10) - 5;
        const int32_t speedX = R(10) - 5;
        ring->Init(&painter, {.x = x,
                              .y = y,
                              .speedX = speedX,
                              .speedY = speedY,
                              .life = life,
                              .spread = 12,
                              .count = extra + 40,
                              .start = {255, 255, 0},
                              .end = {255, 0, 0},
                              .mode = ParticleBurst});
    }
    // Init has reseeded and drawn numbers for each ring particle; seeding again keeps the cloud's
    // values from depending on the ring's count.
    SeedFromClock();
    StartYellowAroundCentre(x, y, 10, life, 1, 12, extra + 10, 0);
}

void ShipBurst(int32_t x, int32_t y, int32_t count, int32_t life) {
    SeedFromClock();
    // Drawn before the pool is searched, so this value comes ahead of the speeds.
    const int32_t cyan = 150 + R(100);
    if (ParticleSystem* burst = FreeEmitter(explosionEmitters)) {
        const int32_t speedY = R(10) - 5;
        const int32_t speedX = R(10) - 5;
        burst->Init(&painter, {.x = x,
                               .y = y,
                               .speedX = speedX,
                               .speedY = speedY,
                               .life = life,
                               .sizeX = 2,
                               .sizeY = 2,
                               .spread = 12,
                               .count = count,
                               .start = {0, cyan, cyan},
                               .end = {255, 0, 0},
                               .mode = ParticleBurst});
    }
    SeedFromClock();
    // Mode 1 is a burst: its particles leave one random point near the centre, with speeds scaled
    // by -10 to 9.
    StartYellowAroundCentre(x, y, 20, life, 1, 12, count, 1);
    SeedFromClock();
    // Mode 0 is a cloud: the base speeds are only -2 to 1, but the spread of 124 adds -62 to 61 to
    // each particle on both axes.
    StartYellowAroundCentre(x, y, 4, life, 2, 124, count, 0);
}
