// Renders one note of a synthesiser patch, tail included.
#pragma once

#include <cstdint>

#include "Audio.h"
#include "Patch.h"

namespace soundgen {

double MidiToHertz(double midiNote);

// A stereo note, centred (the patch's pan is applied by the mixer); its length is the held time
// plus the release.
StereoSamples RenderVoice(const Patch& patch, int midiNote, double heldSeconds, double velocity,
                          std::uint32_t seed);

}  // namespace soundgen
