/*
 * Builds a note from detuned copies of one oscillator, an optional sub tone, a low-pass filter per
 * channel and optional saturation, then shapes it with the patch's level envelope. Pitch, cutoff
 * and the next envelope level are worked out once per block, while the signal chain runs for every
 * frame. Oscillators and filters live across blocks, so the blocks must be rendered in order. The
 * seed only sets the copies' starting phases.
 */
#include "Voice.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Filter.h"
#include "Rng.h"

namespace soundgen {

// Note 69 gives 440 Hz and every 12 notes double it, so 81 gives 880 Hz.
double MidiToHertz(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

StereoSamples RenderVoice(const Patch& patch, int midiNote, double heldSeconds, double velocity,
                          std::uint32_t seed) {
    Rng rng(seed);
    const double frequency = MidiToHertz(midiNote + 12.0 * patch.octave);
    const int count = patch.voices < 1 ? 1 : patch.voices;

    struct Unison {
        Oscillator oscillator;
        double ratio;
        double gainLeft;
        double gainRight;
    };
    std::vector<Unison> unison;
    for (int i = 0; i < count; ++i) {
        // Spreads the copies evenly from -1 to 1: three of them sit at -1, 0 and 1. A lone copy
        // takes 0, which avoids a division by zero and leaves it in tune and centred.
        const double position = count == 1 ? 0.0 : 2.0 * i / (count - 1) - 1.0;
        const double angle = (1.0 + position * patch.spread) * kPi / 4.0;
        unison.push_back({Oscillator(patch.wave, rng.Unit(), patch.width),
                          std::pow(2.0, position * patch.detune / 1200.0), std::cos(angle),
                          std::sin(angle)});
    }
    Oscillator sub(Wave::Square, 0.0);
    Filter filterLeft;
    Filter filterRight;
    // Copies with random phases add up in power, not amplitude, so the root of their count keeps
    // the loudness about even.
    const double unisonGain = 1.0 / std::sqrt(static_cast<double>(count));
    const double driveGain = 1.0 + 4.0 * patch.drive;
    // Makes an input of 1 come out as 1 again, whatever the drive.
    const double driveNorm = 1.0 / std::tanh(driveGain);

    // Pitch, filter and level move at a control rate of one value per 16 samples; the level is
    // interpolated between control points so it never steps.
    constexpr int kBlock = 16;
    const int length = Frames(patch.amp.Length(heldSeconds));
    StereoSamples out{Samples(length), Samples(length)};
    double level = 0.0;
    for (int blockStart = 0; blockStart < length; blockStart += kBlock) {
        const double t = static_cast<double>(blockStart) / kSampleRate;
        double f = frequency;
        if (patch.vibrato > 0.0) {
            // The depth is in cents and grows over the first 0.4 s, so at 0.2 s it is half.
            const double depth = patch.vibrato * std::fmin(1.0, t / 0.4);
            f *= std::exp2(depth * std::sin(2.0 * kPi * patch.vibratoRate * t) / 1200.0);
        }
        const double cutoff =
            patch.cutoff + patch.envelope * std::exp(-t / std::fmax(patch.filterDecay, 0.001));
        filterLeft.Set(cutoff, patch.resonance);
        filterRight.Set(cutoff, patch.resonance);
        const double nextLevel =
            patch.amp.Level(static_cast<double>(blockStart + kBlock) / kSampleRate, heldSeconds) *
            velocity;
        const int blockEnd = std::min(length, blockStart + kBlock);
        for (int n = blockStart; n < blockEnd; ++n) {
            double left = 0.0;
            double right = 0.0;
            for (Unison& u : unison) {
                const double s = u.oscillator.Next(f * u.ratio);
                left += s * u.gainLeft;
                right += s * u.gainRight;
            }
            left *= unisonGain;
            right *= unisonGain;
            if (patch.sub > 0.0) {
                const double s = sub.Next(f * 0.5) * patch.sub;
                left += s;
                right += s;
            }
            left = filterLeft.Low(left);
            right = filterRight.Low(right);
            if (patch.drive > 0.0) {
                left = std::tanh(left * driveGain) * driveNorm;
                right = std::tanh(right * driveGain) * driveNorm;
            }
            // The first block ramps up from zero. A shorter last block still divides by 16, so its
            // slope stays the same.
            const double gain = level + (nextLevel - level) * (n - blockStart) / kBlock;
            out.left[n] = static_cast<float>(left * gain);
            out.right[n] = static_cast<float>(right * gain);
        }
        level = nextLevel;
    }
    return out;
}

}  // namespace soundgen
