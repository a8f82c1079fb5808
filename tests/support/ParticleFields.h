// One field of each particle an emitter holds, in order, for the tests'
// comparisons.
#pragma once
#include <cstdint>
#include <vector>

#include "effects/ParticleSystem.h"

template <typename T>
std::vector<T> Field(const ParticleSystem& emitter, T Particle::*field) {
    std::vector<T> values;
    for (int32_t i = 0; i < emitter.count; ++i) values.push_back(emitter.particles[i].*field);
    return values;
}
