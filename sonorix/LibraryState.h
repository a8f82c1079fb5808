// The library's state: one copy per process, all null or zero at load.
#pragma once
#include <cstdint>

#include "platform/Music.h"
#include "platform/Sound.h"

namespace sonorix {

extern platform::SoundDevice* soundDevice;
extern platform::MusicPerformance* musicPerformance;
extern platform::MusicLoader* musicLoader;
// The play position the previous stream pump saw; one value for all streams.
extern uint32_t lastPlayPosition;

}  // namespace sonorix
