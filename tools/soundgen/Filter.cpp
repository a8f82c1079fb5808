/*
 * Set turns cutoff and resonance into coefficients, and Process runs one sample through them while
 * carrying ic1 and ic2 on to the next call, so a retuned filter keeps its state.
 */
#include "Filter.h"

#include <algorithm>
#include <cmath>

#include "Audio.h"

namespace soundgen {

void Filter::Set(double cutoffHz, double resonance) {
    cutoffHz = std::clamp(cutoffHz, 20.0, 0.45 * kSampleRate);
    // Sweeps change the cutoff every sample; skip the tangent when nothing moved much.
    if (std::fabs(cutoffHz - lastCutoff) < 0.001 * cutoffHz && resonance == lastResonance) {
        return;
    }
    // Stored only on a recompute, so tiny moves add up against the last computed cutoff until they
    // pass 0.1%.
    lastCutoff = cutoffHz;
    lastResonance = resonance;
    const double g = std::tan(kPi * cutoffHz / kSampleRate);
    k = 2.0 - 2.0 * std::clamp(resonance, 0.0, 0.98);
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

FilterOutput Filter::Process(double input) {
    const double v3 = input - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    return {v2, v1, input - k * v1 - v2};
}

}  // namespace soundgen
