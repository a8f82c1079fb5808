#include "Oscillator.h"

#include <cmath>

#include "Audio.h"

namespace soundgen {
namespace {

// Smooths the step of a discontinuity t (phase units) away from the edge.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Wrap(double x) { return x - std::floor(x); }

}  // namespace

Oscillator::Oscillator(Wave shape, double startPhase, double pulseWidth)
    : wave(shape), phase(Wrap(startPhase)), width(pulseWidth) {
    // The integrator starts where a triangle at this phase stands, so there is no offset to leak
    // away.
    triangleState = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
}

double Oscillator::Next(double frequency) {
    const double dt = std::fmin(frequency / kSampleRate, 0.49);
    double value = 0.0;
    switch (wave) {
    case Wave::Sine: value = std::sin(2.0 * kPi * phase); break;
    case Wave::Saw: value = 2.0 * phase - 1.0 - PolyBlep(phase, dt); break;
    case Wave::Square:
    case Wave::Pulse:
    case Wave::Triangle: {
        const double w = wave == Wave::Pulse ? width : 0.5;
        value =
            (phase < w ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(Wrap(phase - w + 1.0), dt);
        if (wave == Wave::Triangle) {
            // A leaky integral of the square gives a clean triangle.
            triangleState = dt * 4.0 * value + (1.0 - dt * 0.05) * triangleState;
            value = triangleState;
        }
        break;
    }
    }
    phase = Wrap(phase + dt);
    return value;
}

}  // namespace soundgen
