#include "SoundEffects.h"

#include <algorithm>
#include <cmath>

#include "Filter.h"
#include "Oscillator.h"
#include "Reverb.h"
#include "Rng.h"
#include "Voice.h"

namespace soundgen {
namespace {

// Calls sample(t) for every frame of the given length.
template <typename Sample>
Samples Generate(double seconds, Sample&& sample) {
    Samples out(Frames(seconds));
    for (size_t n = 0; n < out.size(); ++n) {
        out[n] = static_cast<float>(sample(static_cast<double>(n) / kSampleRate));
    }
    return out;
}

void FadeOut(Samples& samples, double seconds) {
    const int fade = std::min<int>(Frames(seconds), static_cast<int>(samples.size()));
    for (int i = 0; i < fade; ++i) {
        const double x = static_cast<double>(i) / fade;
        samples[samples.size() - 1 - i] *= static_cast<float>(x * x);
    }
}

void Mix(Samples& into, const Samples& add, double gain) {
    into.resize(std::max(into.size(), add.size()), 0.0f);
    for (size_t n = 0; n < add.size(); ++n) {
        into[n] += static_cast<float>(add[n] * gain);
    }
}

// The sound in a room: the dry signal plus its reverb, which rings on for tail seconds.
Samples InRoom(const Samples& dry, double size, double damping, double wet, double tail) {
    Reverb room(size, damping);
    Samples out(dry.size() + Frames(tail), 0.0f);
    for (size_t n = 0; n < out.size(); ++n) {
        const double in = n < dry.size() ? dry[n] : 0.0;
        double left = 0.0;
        double right = 0.0;
        room.Process(in, in, left, right);
        out[n] = static_cast<float>(in + wet * 0.5 * (left + right));
    }
    FadeOut(out, tail * 0.5);
    return out;
}

double Attack(double t, double seconds) { return std::fmin(1.0, t / seconds); }

// Deep noise: white noise through a leaky integrator, most of its energy below a few hundred hertz.
class Rumble {
public:
    explicit Rumble(std::uint32_t seed) : rng(seed) {}
    double Next() {
        state = 0.985 * state + 0.12 * rng.Noise();
        return state;
    }

private:
    Rng rng;
    double state = 0.0;
};

// An explosion: a crack of bright noise, a rolling rumble that darkens, a falling thump and flying
// debris.
Samples Explosion(double seconds, double brightness, double decay, double thump,
                  std::uint32_t seed) {
    Rng rng(seed);
    Rumble rumble(seed + 1);
    Filter crackTone;
    crackTone.Set(1800.0 * brightness, 0.1);
    Filter rumbleTone;
    Filter debrisTone;
    debrisTone.Set(2500.0 * brightness, 0.5);
    Oscillator body(Wave::Sine);
    double debris = 0.0;
    Samples out = Generate(seconds, [&](double t) {
        const double crack = crackTone.High(rng.Noise()) * std::exp(-t / 0.015);
        rumbleTone.Set(150.0 * brightness + 3000.0 * brightness * std::exp(-t / (decay * 0.5)),
                       0.25);
        const double roll =
            1.0 + 0.35 * std::sin(2.0 * kPi * 5.0 * t + 3.0 * std::sin(2.0 * kPi * 1.3 * t));
        const double rumbling =
            rumbleTone.Low(rumble.Next()) * roll * Attack(t, 0.004) * std::exp(-t / decay);
        const double thumpHz = (38.0 + 90.0 * std::exp(-t / 0.06)) * std::sqrt(brightness);
        const double boom = body.Next(thumpHz) * std::exp(-t / (decay * 0.6)) * thump;
        if (rng.Unit() < 0.0012 * std::exp(-t / decay)) {
            debris = 1.0;
        }
        debris *= 0.992;
        const double crackle = debrisTone.Band(rng.Noise()) * debris;
        return std::tanh(1.4 * (0.7 * crack + 3.0 * rumbling + 0.8 * boom + 0.9 * crackle));
    });
    FadeOut(out, seconds * 0.25);
    return out;
}

// The player's volley: a square and a saw falling fast through a closing filter, with a click on
// top.
Samples Laser() {
    Oscillator square(Wave::Square);
    Oscillator saw(Wave::Saw, 0.3);
    Filter tone;
    Filter clickTone;
    clickTone.Set(3000.0, 0.0);
    Rng rng(11);
    Samples out = Generate(0.2, [&](double t) {
        const double f = 380.0 + 1900.0 * std::exp(-t / 0.035);
        tone.Set(1200.0 + 5000.0 * std::exp(-t / 0.04), 0.3);
        const double body = tone.Low(0.6 * square.Next(f) + 0.4 * saw.Next(f * 1.006));
        const double click = clickTone.High(rng.Noise()) * std::exp(-t / 0.004);
        return (body + 0.3 * click) * Attack(t, 0.0015) * std::exp(-t / 0.06);
    });
    FadeOut(out, 0.03);
    return out;
}

// The ship hit: a ring-modulated buzz that wavers, torn by crackling bursts of noise.
Samples LazerZap() {
    Oscillator buzz(Wave::Saw);
    Oscillator ring(Wave::Square);
    Filter crackleTone;
    crackleTone.Set(3200.0, 0.5);
    Rng rng(23);
    double gate = 1.0;
    Samples out = Generate(0.45, [&](double t) {
        const double f = 120.0 * (1.0 + 0.5 * std::sin(2.0 * kPi * 37.0 * t)) * std::exp(-t / 0.5);
        const double ringed = buzz.Next(f) * ring.Next(1730.0 * std::exp(-t / 0.3));
        if (rng.Unit() < 0.01) {
            gate = rng.Unit() < 0.6 ? 1.0 : 0.15;
        }
        const double crackle = crackleTone.Band(rng.Noise()) * gate;
        return std::tanh(3.0 * (0.5 * ringed + 0.8 * crackle)) * Attack(t, 0.002) *
               std::exp(-t / 0.16);
    });
    FadeOut(out, 0.06);
    return out;
}

Samples Lightning() { return Explosion(1.8, 1.0, 0.5, 1.0, 31); }

Samples KamikazeBlast() { return Explosion(0.9, 2.0, 0.2, 0.45, 37); }

// A harsh beep: two squares a rough interval apart, driven hard.
Samples BeepKrass() {
    Oscillator low(Wave::Square);
    Oscillator high(Wave::Square, 0.25);
    Filter tone;
    tone.Set(6000.0, 0.2);
    Samples out = Generate(0.3, [&](double t) {
        const double mixed = tone.Low(0.5 * low.Next(880.0) + 0.5 * high.Next(1244.5));
        return std::tanh(4.0 * mixed) * Attack(t, 0.002);
    });
    FadeOut(out, 0.02);
    return out;
}

// The Jaeger's laser: a thin pulse falling from high up, brighter and shorter than the player's.
Samples JaegerLaser() {
    Oscillator pulse(Wave::Pulse, 0.0, 0.18);
    Oscillator modulator(Wave::Sine);
    Filter tone;
    tone.Set(7000.0, 0.2);
    Samples out = Generate(0.25, [&](double t) {
        const double f = 900.0 + 2600.0 * std::exp(-t / 0.05);
        const double wobble = 1.0 + 0.03 * modulator.Next(45.0);
        return tone.Low(pulse.Next(f * wobble)) * Attack(t, 0.001) * std::exp(-t / 0.07);
    });
    FadeOut(out, 0.04);
    return out;
}

// The Schrauber's energy ball: a short charge up, then a humming ball that wobbles as it flies.
Samples EnergyBall() {
    Oscillator core(Wave::Triangle);
    Oscillator fifth(Wave::Saw, 0.5);
    Filter tone;
    Rng rng(41);
    Samples out = Generate(0.6, [&](double t) {
        const double charge = std::fmin(1.0, t / 0.08);
        const double wobble = std::sin(2.0 * kPi * 14.0 * t) * charge;
        const double f = (200.0 + 320.0 * charge) * (1.0 + 0.12 * wobble);
        tone.Set(1500.0 + 900.0 * wobble, 0.6);
        const double ball = core.Next(f) + 0.35 * fifth.Next(f * 1.502);
        const double hiss = 0.08 * rng.Noise();
        const double level = t < 0.06 ? t / 0.06 : std::exp(-(t - 0.06) / 0.25);
        return tone.Low(ball + hiss) * level;
    });
    FadeOut(out, 0.08);
    return out;
}

// A rocket launch: an ignition pop, then a hiss that opens up and rushes away.
Samples Rocket() {
    Rng rng(53);
    Rumble rumble(59);
    Filter whoosh;
    Filter low;
    low.Set(400.0, 0.1);
    Oscillator pop(Wave::Sine);
    Samples out = Generate(1.2, [&](double t) {
        whoosh.Set(300.0 + 2700.0 * (1.0 - std::exp(-t / 0.25)) * std::exp(-t / 1.2), 0.5);
        const double hiss = whoosh.Band(rng.Noise());
        const double roar = low.Low(rumble.Next()) * 2.0;
        const double ignition = pop.Next(90.0 + 120.0 * std::exp(-t / 0.02)) * std::exp(-t / 0.05);
        const double level = Attack(t, 0.05) * (t < 0.35 ? 1.0 : std::exp(-(t - 0.35) / 0.3));
        return 0.6 * ignition + (1.2 * hiss + roar) * level;
    });
    FadeOut(out, 0.2);
    return out;
}

// The mega bomb: a blast several explosions deep, in a big room, rolling on for seconds.
Samples MegaBomb() {
    Samples blast = Explosion(4.0, 0.7, 1.4, 1.6, 61);
    Mix(blast, Explosion(2.5, 1.5, 0.5, 0.3, 67), 0.5);
    Oscillator sub(Wave::Sine);
    Mix(blast,
        Generate(3.0,
                 [&](double t) {
                     return sub.Next(28.0 + 30.0 * std::exp(-t / 0.3)) * Attack(t, 0.01) *
                            std::exp(-t / 0.9);
                 }),
        0.7);
    return InRoom(blast, 0.92, 0.6, 0.6, 1.5);
}

// The intro's swell: a wide chord that grows and opens, then sinks back.
Samples StartSwell() {
    Patch pad;
    pad.wave = Wave::Saw;
    pad.voices = 5;
    pad.detune = 14.0;
    pad.amp = {1.3, 1.0, 1.0, 0.75};
    pad.cutoff = 350.0;
    Samples mono;
    const int chord[] = {45, 52, 57, 60, 64, 71};  // A minor with the ninth on top
    std::uint32_t seed = 71;
    for (int note : chord) {
        const StereoSamples voice = RenderVoice(pad, note, 1.45, 1.0, seed++);
        Samples sum(voice.left.size());
        for (size_t n = 0; n < sum.size(); ++n) {
            sum[n] = 0.5f * (voice.left[n] + voice.right[n]);
        }
        Mix(mono, sum, 1.0);
    }
    Filter opening;
    Rng rng(73);
    Filter riser;
    for (size_t n = 0; n < mono.size(); ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        const double open = std::fmin(1.0, t / 1.4);
        opening.Set(300.0 + 5000.0 * open * open, 0.25);
        riser.Set(500.0 + 6000.0 * open, 0.6);
        const double air =
            riser.Band(rng.Noise()) * open * open * (t < 1.45 ? 1.0 : std::exp(-(t - 1.45) / 0.15));
        mono[n] = static_cast<float>(opening.Low(mono[n]) + 0.25 * air);
    }
    return InRoom(mono, 0.7, 0.4, 0.5, 0.0);
}

// The engine hum, a loop of exactly 1.5 s: every tone fits a whole number of cycles into it and
// starts at zero, and the air noise throbs twice per loop with its quiet points on the join, so the
// end flows into the start.
Samples EngineHum() {
    constexpr double kSeconds = 1.5;
    const int frames = Frames(kSeconds);
    const auto cycles = [&](int count) { return count / kSeconds; };
    Rng rng(83);
    Samples white(frames);
    for (float& s : white) {
        s = static_cast<float>(rng.Noise());
    }
    // Filter the noise as a loop: the filter runs round twice so its state at the start matches the
    // end.
    Filter air;
    air.Set(260.0, 0.3);
    Samples noise(frames);
    for (int pass = 0; pass < 2; ++pass) {
        for (int n = 0; n < frames; ++n) {
            noise[n] = static_cast<float>(air.Low(white[n]));
        }
    }
    Samples out(frames);
    for (int n = 0; n < frames; ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        const auto tone = [&](int count) { return std::sin(2.0 * kPi * cycles(count) * t); };
        const double whine =
            std::sin(2.0 * kPi * cycles(1148) * t + 0.8 * std::sin(2.0 * kPi * cycles(6) * t));
        const double hum = tone(82) + 0.6 * tone(84) + 0.45 * tone(164) + 0.25 * tone(246) +
                           0.12 * tone(410) + 0.04 * whine;
        const double throb = 0.5 - 0.5 * std::cos(2.0 * kPi * cycles(2) * t);
        out[n] = static_cast<float>(hum + 2.0 * noise[n] * throb);
    }
    return out;
}

// The blip for a new demo text: a soft, short rising sine pair.
Samples TextBlip() {
    Oscillator high(Wave::Sine);
    Oscillator low(Wave::Triangle);
    return Generate(0.12, [&](double t) {
        const double f = 1240.0 + 160.0 * std::fmin(1.0, t / 0.03);
        const double level = Attack(t, 0.004) * std::exp(-t / 0.03) * (1.0 - t / 0.12);
        return (high.Next(f) + 0.25 * low.Next(f * 0.5)) * level;
    });
}

}  // namespace

const std::vector<SoundEffect>& SoundEffects() {
    static const std::vector<SoundEffect> kEffects = {
        {SoundLaser, -16.0, Laser},
        {SoundShipHit, -16.0, LazerZap},
        {SoundExplosion, -16.0, Lightning},
        {SoundKamikaze, -15.0, KamikazeBlast},
        {SoundBeep, -16.0, BeepKrass},
        {SoundJaegerShot, -17.0, JaegerLaser},
        {SoundEnemyShot, -16.0, EnergyBall},
        {SoundRocket, -17.0, Rocket},
        {SoundMegaBomb, -11.0, MegaBomb},
        {SoundStart, -6.0, StartSwell},
        // The hum plays through a whole game at full volume, under everything else.
        {SoundEngine, -19.0, EngineHum},
        {SoundText, -12.0, TextBlip},
    };
    return kEffects;
}

}  // namespace soundgen
