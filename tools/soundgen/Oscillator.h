// A band-limited oscillator (polyBLEP edges) with a free-running phase.
#pragma once

namespace soundgen {

enum class Wave { Sine, Triangle, Saw, Square, Pulse };

class Oscillator {
public:
    explicit Oscillator(Wave shape, double startPhase = 0.0, double pulseWidth = 0.5);

    // One sample at the given frequency in hertz; the phase then advances.
    double Next(double frequency);

private:
    Wave wave;
    double phase;
    double width;
    double triangleState;
};

}  // namespace soundgen
