// One slot of the enemy table: every hostile object on the field, its
// placement, removal, fire timer, movement, animation and drawn frame.
#pragma once
#include <cstdint>

#include "objects/EnemyTypes.h"

constexpr int EnemyWaveLength = 128;
// Frames in a row an enemy may spend beside the visible width (coming in,
// or stalled there) before its slot is freed.
constexpr int32_t EnemyOffFieldFrames = 2000;

class Enemy {
public:
    // False, and nothing changes, when the slot is in use.
    bool Init(double atX, double atY, double initialSpeedX, double initialSpeedY, int32_t kind,
              int32_t mode, bool mayFire, int32_t reloadFrames);
    // Frees the slot; targets, directions and flags stay as they were.
    void Kill();
    void ConfirmShot();
    void TakeDamage(int32_t amount);
    // One frame: the fire timer, then the movement mode (which may Kill).
    // Whatever the mode, an enemy that moves out past any side of the play
    // field, or stays beside the visible width too long, is freed.
    void Move(int32_t shipX, int32_t shipY, int32_t halfCamera);
    void Animate();
    // The frame to draw; clears `fired` for the Rudized I.
    int32_t CurrentFrame();

    double x = 0.0;
    double y = 0.0;
    double startX = 0.0;
    double startY = 0.0;
    double speedX = 0.0;
    double speedY = 0.0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t type = 0;
    int32_t hitPoints = 0;
    bool inactive = true;
    bool canFire = false;
    bool wantsToFire = false;
    int32_t frameCount = 0;
    int32_t frame = 0;
    int32_t animMode = 0;
    int32_t moveMode = 0;
    int32_t animDelay = 0;
    int32_t fireTimer = 0;
    int32_t targetX = 0;
    int32_t targetY = 0;
    double dirX = 0.0;
    double dirY = 0.0;
    int32_t reload = 0;
    int32_t baseSpeedX = 0;
    bool fired = false;
    bool diving = false;
    float wave[EnemyWaveLength] = {};
    int32_t waveIndex = 0;
    int32_t amplitude = 0;
    int32_t framesOffField = 0;  // beside the visible width, in a row

private:
    void RunFireTimer();
    void MoveStraight();
    void MoveBouncing();
    void MoveWander();
    void HoverAndDive(int32_t shipX, int32_t shipY);
    void Swoop(int32_t shipY, int32_t halfCamera);
    void SineWave(int32_t halfCamera);
    void MoveForwardOnly();
    void Homing(int32_t shipX, int32_t shipY);
    void WanderSmooth();
    void Step();
    bool OutsideSides() const;
    void LeaveThePlayField(double oldX, double oldY);
};
