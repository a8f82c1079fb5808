// The game frame's state: script position, timers, shake and blink. One
// object, `gameState`.
#pragma once
#include <cstdint>

struct GameState {
    int32_t scriptIndex = 0;
    uint32_t scriptTickTime = 0;
    uint32_t textAdvanceTime = 0;
    int32_t lastTextSound = 0;
    int32_t waveCounter = 0;
    uint8_t shakeActive = 0;
    int32_t shakeFrames = 0;
    int32_t shakeX = 0;
    int32_t shakeY = 0;
    uint8_t lifeBlink = 0;
    int32_t lifeBlinkCountdown = 4;
};

extern GameState gameState;

// Back to its value at the start of the program.
void ResetGameState();

// Moves the game's clock timers on by a time the game stood still, so the
// script goes on from where it was instead of catching up.
void DelayGameTimers(uint32_t milliseconds);
