/*
 * Renders one drum hit as mono samples. Skin makes a pitched body and Hiss makes filtered noise;
 * the snare, clap and crash layer these with MixInto, while the other kinds use one of them
 * directly. RenderDrum picks the recipe, applies the velocity and fades the end. The noise comes
 * from the caller's generator, so the order of the calls affects the samples.
 */
#include "Drum.h"

#include <algorithm>
#include <cmath>

#include "Filter.h"

namespace soundgen {
namespace {

// A skin: a sine whose pitch falls from start to end, with an optional click of noise.
Samples Skin(double seconds, double endHz, double startHz, double pitchFall, double decay,
             double click, Rng& rng) {
    Samples out(Frames(seconds));
    Filter clickTone;
    clickTone.Set(4000.0, 0.0);
    double phase = 0.0;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        // The phase is summed step by step because the pitch changes; multiplying the current
        // pitch by t would bend it wrongly. A kick at tune 1 starts at 160 Hz and after 0.03 s is
        // near 87 Hz (45 + 115 / e).
        phase += 2.0 * kPi * (endHz + (startHz - endHz) * std::exp(-t / pitchFall)) / kSampleRate;
        // The last factor rises from 0 to 1 in the first millisecond, so the body starts without a
        // jump.
        const double body = std::sin(phase) * std::exp(-t / decay) * std::fmin(1.0, t / 0.001);
        const double snap = clickTone.Low(rng.Noise()) * std::exp(-t / 0.003) * click;
        // tanh rounds off peaks and keeps the result within -1 and 1, however body and click add
        // up.
        out[n] = static_cast<float>(std::tanh(1.6 * (body + snap)));
    }
    return out;
}

// Noise shaped by a filter and a decay; attack in seconds.
Samples Hiss(double seconds, double cutoff, double resonance, bool band, double attack,
             double decay, Rng& rng) {
    Samples out(Frames(seconds));
    Filter filter;
    filter.Set(cutoff, resonance);
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        const FilterOutput f = filter.Process(rng.Noise());
        // The floor under the attack prevents a division by zero when the attack is 0.
        const double level = std::fmin(1.0, t / std::fmax(attack, 0.0002)) * std::exp(-t / decay);
        out[n] = static_cast<float>((band ? f.band : f.high) * level);
    }
    return out;
}

// The target keeps its length: whatever of the added sound reaches past its end is dropped.
void MixInto(Samples& into, const Samples& add, double gain, int offset = 0) {
    for (size_t n = 0; n < add.size() && n + offset < into.size(); ++n) {
        into[n + offset] += static_cast<float>(add[n] * gain);
    }
}

Samples Clap(double tune, Rng& rng) {
    Samples out(Frames(0.35));
    // The bursts start at 0, 11 and 22 ms and last 30 ms, so they overlap; the longer tail follows
    // at 33 ms and ends at 333 ms, inside the 350 ms buffer.
    for (int burst = 0; burst < 3; ++burst) {
        MixInto(out, Hiss(0.03, 1300.0 * tune, 0.4, true, 0.0005, 0.006, rng), 1.0,
                Frames(0.011 * burst));
    }
    MixInto(out, Hiss(0.3, 1200.0 * tune, 0.4, true, 0.0005, 0.1, rng), 0.8, Frames(0.033));
    return out;
}

Samples Crash(double tune, Rng& rng) {
    Samples out = Hiss(2.5, 4000.0 * tune, 0.1, false, 0.001, 0.8, rng);
    MixInto(out, Hiss(2.5, 6500.0 * tune, 0.6, true, 0.001, 0.5, rng), 0.8);
    return out;
}

Samples Snare(double tune, Rng& rng) {
    Samples out = Skin(0.3, 180.0 * tune, 260.0 * tune, 0.02, 0.06, 0.0, rng);
    for (float& s : out) {
        s *= 0.55f;
    }
    MixInto(out, Hiss(0.3, 1800.0 * tune, 0.1, false, 0.0005, 0.12, rng), 0.9);
    return out;
}

// A few milliseconds of fade so that no hit ends on a step.
void FadeEnd(Samples& out) {
    // The limit keeps the loop inside a buffer shorter than the fade. An empty one, as
    // DrumKind::None leaves it, gives 0 steps.
    const int fade = std::min<int>(Frames(0.005), static_cast<int>(out.size()));
    for (int i = 0; i < fade; ++i) {
        // Runs backwards from the end: i = 0 silences the last sample, and the gain grows towards
        // the earlier ones.
        out[out.size() - 1 - i] *= static_cast<float>(i) / fade;
    }
}

}  // namespace

Samples RenderDrum(DrumKind kind, double tune, double velocity, Rng& rng) {
    Samples out;
    switch (kind) {
    case DrumKind::Kick: out = Skin(0.5, 45.0 * tune, 160.0 * tune, 0.03, 0.16, 0.35, rng); break;
    case DrumKind::Tom: out = Skin(0.6, 85.0 * tune, 140.0 * tune, 0.06, 0.22, 0.1, rng); break;
    case DrumKind::Snare: out = Snare(tune, rng); break;
    case DrumKind::Clap: out = Clap(tune, rng); break;
    case DrumKind::HiHat: out = Hiss(0.12, 7500.0 * tune, 0.2, false, 0.0005, 0.03, rng); break;
    case DrumKind::OpenHat: out = Hiss(0.6, 7000.0 * tune, 0.2, false, 0.0005, 0.2, rng); break;
    case DrumKind::Shaker: out = Hiss(0.15, 6000.0 * tune, 0.3, true, 0.012, 0.035, rng); break;
    case DrumKind::Crash: out = Crash(tune, rng); break;
    case DrumKind::None: break;
    }
    // Applied after the tanh in Skin, so velocity changes the loudness of a hit and not its
    // distortion.
    for (float& s : out) {
        s *= static_cast<float>(velocity);
    }
    FadeEnd(out);
    return out;
}

}  // namespace soundgen
