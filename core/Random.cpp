/*
 * Advances one shared state per draw; from 1, the first result is 41.
 */
#include "core/Random.h"

namespace {
uint32_t state = 1;
}

int Rand() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}

void Reseed(uint32_t seed) { state = seed; }

uint32_t RandomState() { return state; }
