// One instrument of a score: a synthesiser voice or a drum, and where it sits in the mix.
#pragma once

#include <string>

#include "Envelope.h"
#include "Oscillator.h"

namespace soundgen {

enum class DrumKind { None, Kick, Snare, Clap, HiHat, OpenHat, Shaker, Crash, Tom };

struct Patch {
    std::string name;
    DrumKind drum = DrumKind::None;
    double tune = 1.0;  // drums: frequency factor

    Wave wave = Wave::Saw;
    int voices = 1;       // unison oscillators
    double detune = 0.0;  // cents between the outermost unison voices and the centre
    double spread = 0.5;  // how far the unison voices fan out across the stereo field
    double width = 0.5;   // pulse width
    double sub = 0.0;     // level of a square one octave down
    int octave = 0;       // transposition in octaves
    Envelope amp;
    double cutoff = 18000.0;   // low-pass cutoff in hertz
    double envelope = 0.0;     // hertz the filter opens by at the start of a note
    double filterDecay = 0.3;  // seconds the filter takes to close again
    double resonance = 0.0;
    double vibrato = 0.0;      // cents
    double vibratoRate = 5.0;  // hertz
    double drive = 0.0;        // soft saturation, 0 = clean
    double gate = 1.0;         // part of a note's length that is held before the release

    double volume = 0.5;
    double pan = 0.0;     // -1 left .. 1 right
    double reverb = 0.0;  // send levels
    double delay = 0.0;
};

}  // namespace soundgen
