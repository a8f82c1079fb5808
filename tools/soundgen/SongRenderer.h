// Plays a score into a stereo loop: note tails and echoes from the end wrap round into the start.
#pragma once

#include "Audio.h"
#include "Score.h"

namespace soundgen {

StereoSamples RenderSong(const Score& score);

}  // namespace soundgen
