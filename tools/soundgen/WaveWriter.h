// Writes RIFF WAVE files as the game reads them: "fmt " (16 bytes, PCM 16-bit) first, then "data",
// nothing after.
#pragma once

#include <string>

#include "Audio.h"

namespace soundgen {

bool WriteWave(const std::string& path, const Samples& mono);
bool WriteWave(const std::string& path, const StereoSamples& stereo);

}  // namespace soundgen
