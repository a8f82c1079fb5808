// A state-variable filter (trapezoidal, stable under fast cutoff sweeps).
#pragma once

namespace soundgen {

struct FilterOutput {
    double low;
    double band;
    double high;
};

class Filter {
public:
    // resonance 0 (none) to about 0.95 (close to ringing).
    void Set(double cutoffHz, double resonance);
    FilterOutput Process(double input);
    double Low(double input) { return Process(input).low; }
    double High(double input) { return Process(input).high; }
    double Band(double input) { return Process(input).band; }

private:
    double a1 = 1.0, a2 = 0.0, a3 = 0.0, k = 2.0;
    double ic1 = 0.0, ic2 = 0.0;
    double lastCutoff = -1.0, lastResonance = -1.0;
};

}  // namespace soundgen
