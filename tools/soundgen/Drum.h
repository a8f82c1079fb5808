// Synthesised drum hits: pitched sines for the skins, filtered noise for the metal and the snares.
#pragma once

#include "Audio.h"
#include "Patch.h"
#include "Rng.h"

namespace soundgen {

// A mono hit that fades to silence at its end; tune scales its pitches and filters.
Samples RenderDrum(DrumKind kind, double tune, double velocity, Rng& rng);

}  // namespace soundgen
