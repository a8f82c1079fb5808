// Ending a playing sound without a click.
#pragma once
#include <cstdint>

#include "sonorix.h"

// Fades the sound's own buffer out over `milliseconds` from the next sample
// it plays, and silences the rest of it, which then plays to its end unheard:
// cutting a wave mid-swing would click. The samples stay changed, so this is
// for a sound that plays once.
void FadeOutSound(SoundStruct& sound, uint32_t milliseconds);
