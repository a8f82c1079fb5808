// The game's sound effects, each built from oscillators, noise, filters and envelopes.
#pragma once

#include <vector>

#include "Audio.h"

namespace soundgen {

struct SoundEffect {
    const char* fileName;  // inside data/
    double peakDb;         // level of the loudest sample below full scale
    Samples (*render)();
};

const std::vector<SoundEffect>& SoundEffects();

}  // namespace soundgen
