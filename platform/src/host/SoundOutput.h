// The SDL host's audio output: the mixer's 16-bit frames go to SDL's audio
// device, mixed on SDL's audio thread. Only the SDL host calls these.
#pragma once
#include "platform/Types.h"

namespace platform::soundoutput {

// Starts SDL's audio subsystem once; false (reason on stderr) when it cannot.
bool InitAudio();
// Opens the audio device for `output` (16-bit samples), closing an earlier
// one first, and starts it; false (reason on stderr) when it cannot.
bool Open(const WaveFormat& output);
void Close();

}  // namespace platform::soundoutput
