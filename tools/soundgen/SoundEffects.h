// The game's sound effects, each built from oscillators, noise, filters and envelopes.
#pragma once

#include <vector>

#include "Audio.h"
#include "core/SoundFiles.h"

namespace soundgen {

struct SoundEffect {
    SoundIndex record;  // the game's record; its file is the record's
    double peakDb;      // level of the loudest sample below full scale
    Samples (*render)();
};

const std::vector<SoundEffect>& SoundEffects();

}  // namespace soundgen
