// What the browser host's sound output adds to SoundOutput.h: browsers start
// sound only from a gesture of the player's.
#pragma once
#include "host/SoundOutput.h"

namespace platform::soundoutput {

// Called from the page's key events: starts the open output's Web Audio
// graph the first time (and resumes it if the browser suspended it).
void StartOnGesture();

}  // namespace platform::soundoutput
