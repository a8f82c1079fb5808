// The game's one pseudo-random generator: a 32-bit state starting at 1.
#pragma once
#include <cstdint>

// state := state * 214013 + 2531011; returns (state >> 16) & 0x7FFF.
int Rand();
void Reseed(uint32_t seed);
uint32_t RandomState();
