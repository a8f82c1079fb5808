// The SDL host's audio output: the mixer's 16-bit frames go to SDL's audio
// device, mixed on SDL's audio thread. Only the SDL host calls these.
#pragma once
#include <string>

#include "platform/Types.h"

namespace platform::soundoutput {

// Starts SDL's audio subsystem once; false (reason kept with TellProblem)
// when it cannot.
bool InitAudio();
// Opens the audio device for `output` (16-bit samples), closing an earlier
// one first, and starts it; false (reason kept with TellProblem) when it cannot.
bool Open(const WaveFormat& output);
void Close();

// Keeps why the output could not be started, for SoundOutputProblem (shared
// by the hosts).
void TellProblem(const std::string& reason);

}  // namespace platform::soundoutput
