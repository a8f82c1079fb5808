#include "Envelope.h"

#include <cmath>

namespace soundgen {
namespace {

double Held(const Envelope& e, double t) {
    const double attack = std::fmax(e.attack, 0.0005);
    if (t < attack) {
        return t / attack;
    }
    const double decay = std::fmax(e.decay, 0.0005);
    return e.sustain + (1.0 - e.sustain) * std::exp(-(t - attack) / decay);
}

}  // namespace

double Envelope::Level(double t, double gate) const {
    if (t < 0.0) {
        return 0.0;
    }
    if (t < gate) {
        return Held(*this, t);
    }
    const double x = (t - gate) / std::fmax(release, 0.0005);
    if (x >= 1.0) {
        return 0.0;
    }
    // A cubic fall: fast at first like a real decay, and no step at the end.
    const double rest = 1.0 - x;
    return Held(*this, gate) * rest * rest * rest;
}

}  // namespace soundgen
