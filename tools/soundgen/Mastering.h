// Final level of a sound: its peak, or for music its loudness, set to a given level in dB below
// full scale.
#pragma once

#include "Audio.h"

namespace soundgen {

void NormalizePeak(Samples& mono, double peakDb);
// Music gets a saturation that rounds off the drum peaks, driven just hard enough that the track
// reaches `rmsDb` with its peak at `peakDb` (never less than a gentle rounding); a track that is
// loud enough with that is turned down to `rmsDb`. Returns the RMS level reached, in dB.
double MasterMusic(StereoSamples& stereo, double rmsDb, double peakDb);

}  // namespace soundgen
