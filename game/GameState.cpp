#include "game/GameState.h"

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
platform::Rect shipBox = {};

void ResetGameState() {
    scriptIndex = 0;
    scriptTickTime = 0;
    textAdvanceTime = 0;
    lastTextSound = 0;
    waveCounter = 0;
    shakeActive = 0;
    shakeFrames = 0;
    shakeX = 0;
    shakeY = 0;
    lifeBlink = 0;
    lifeBlinkCountdown = 4;
    shipBox = {};
}

void DelayGameTimers(uint32_t milliseconds) {
    scriptTickTime += milliseconds;
    textAdvanceTime += milliseconds;
}
