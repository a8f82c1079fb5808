// The game frame's globals: script position, timers, shake, blink, ship box.
#pragma once
#include <cstdint>

#include "platform/Types.h"

extern int32_t scriptIndex;
extern uint32_t scriptTickTime;
extern uint32_t textAdvanceTime;
extern int32_t lastTextSound;
extern int32_t waveCounter;
extern uint8_t shakeActive;
extern int32_t shakeFrames;
extern int32_t shakeX;
extern int32_t shakeY;
extern uint8_t lifeBlink;
extern int32_t lifeBlinkCountdown;
extern platform::Rect shipBox;

// Every one of them back to its value at the start of the program.
void ResetGameState();

// Moves the game's clock timers on by a time the game stood still, so the
// script goes on from where it was instead of catching up.
void DelayGameTimers(uint32_t milliseconds);
