// Attack, decay, sustain, release as a function of time; the release ends exactly at zero.
#pragma once

namespace soundgen {

struct Envelope {
    double attack = 0.005;  // seconds to full level
    double decay = 0.2;     // time constant of the fall towards the sustain level
    double sustain = 1.0;   // level while held
    double release = 0.1;   // seconds from the note's end to silence

    // Level at time t after the note began, for a note held for gate seconds.
    double Level(double t, double gate) const;
    double Length(double gate) const { return gate + release; }
};

}  // namespace soundgen
