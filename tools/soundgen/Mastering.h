// Final level of a sound: its peak set to a given level in dB below full scale.
#pragma once

#include "Audio.h"

namespace soundgen {

void NormalizePeak(Samples& mono, double peakDb);
// Music first gets a gentle saturation that rounds off the drum peaks, then its peak level.
void MasterMusic(StereoSamples& stereo, double peakDb);

}  // namespace soundgen
