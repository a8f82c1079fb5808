// One pixel-particle emitter: particles with double positions and velocities,
// integer colours stepping from a start colour towards a target, a life in
// updates and a short fade, drawn as small solid squares into the back buffer.
#pragma once
#include <cstdint>

class Painter;

class ParticleSystem {
public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;
    virtual ~ParticleSystem();

    // mode 0: a cloud around (x, y); mode 1: a burst from (x, y) along the
    // painter's whole-degree sine and cosine tables, scaled by the speeds.
    // Reseeds the game's random source from the clock first. Leaves the
    // emitter inactive when its arrays cannot be allocated.
    void Init(Painter* painter, int32_t x, int32_t y, int32_t speedX, int32_t speedY,
              int32_t life, int32_t sizeX, int32_t sizeY, int32_t spread, int32_t count,
              int32_t startRed, int32_t startGreen, int32_t startBlue, int32_t endRed,
              int32_t endGreen, int32_t endBlue, int32_t mode);
    // With follow, dead particles are reborn around (x, y); without, the
    // emitter shrinks and resets itself once its count falls below 1. An
    // inactive emitter updates and draws nothing.
    void Update(int32_t x, int32_t y, bool follow);
    // Locks the back buffer once and writes the particles' squares, clipped
    // to the screen. Draws nothing when the lock fails.
    bool Draw(int32_t offsetX, int32_t offsetY);
    // Frees the arrays; count is left as it was.
    void Reset();
    bool IsActive() const { return active; }

    // Fields in the design's order; tests and the play screen read them.
    bool active = false;
    double* posX = nullptr;
    double* posY = nullptr;
    double* vx = nullptr;
    double* vy = nullptr;
    int32_t* life = nullptr;
    int32_t spread = 0;
    int32_t count = 0;
    int32_t sizeX = 0;
    int32_t sizeY = 0;
    int32_t* red = nullptr;
    int32_t* green = nullptr;
    int32_t* blue = nullptr;
    double* visibility = nullptr;
    int32_t startRed = 0;
    int32_t startGreen = 0;
    int32_t startBlue = 0;
    int32_t endRed = 0;
    int32_t endGreen = 0;
    int32_t endBlue = 0;
    int32_t* stepRed = nullptr;
    int32_t* stepGreen = nullptr;
    int32_t* stepBlue = nullptr;
    int32_t lifeBase = 0;
    Painter* painter = nullptr;
};
