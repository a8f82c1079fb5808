/*
 * Defines the one gameState object, resets it and shifts its timers.
 */
#include "game/GameState.h"

GameState gameState;

void ResetGameState() { gameState = GameState{}; }

void DelayGameTimers(uint32_t milliseconds) {
    gameState.scriptTickTime += milliseconds;
    gameState.textAdvanceTime += milliseconds;
}
