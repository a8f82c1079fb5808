#include "SongRenderer.h"

#include <cmath>
#include <thread>
#include <utility>
#include <vector>

#include "Drum.h"
#include "EchoDelay.h"
#include "Reverb.h"
#include "Rng.h"
#include "Voice.h"

namespace soundgen {
namespace {

struct Bus {
    StereoSamples dry;
    StereoSamples reverbSend;
    StereoSamples delaySend;
};

StereoSamples Silence(int frames) { return {Samples(frames, 0.0f), Samples(frames, 0.0f)}; }

// Adds a note at a frame position; what runs past the loop's end comes in again at its start.
void AddWrapped(Bus& bus, const Patch& patch, const StereoSamples& note, int start) {
    const int frames = static_cast<int>(bus.dry.left.size());
    const double angle = (patch.pan + 1.0) * kPi / 4.0;
    const double left = std::cos(angle) * std::sqrt(2.0) * patch.volume;
    const double right = std::sin(angle) * std::sqrt(2.0) * patch.volume;
    for (size_t n = 0; n < note.left.size(); ++n) {
        const int at = static_cast<int>((start + n) % frames);
        const double l = note.left[n] * left;
        const double r = note.right[n] * right;
        bus.dry.left[at] += static_cast<float>(l);
        bus.dry.right[at] += static_cast<float>(r);
        bus.reverbSend.left[at] += static_cast<float>(l * patch.reverb);
        bus.reverbSend.right[at] += static_cast<float>(r * patch.reverb);
        bus.delaySend.left[at] += static_cast<float>(l * patch.delay);
        bus.delaySend.right[at] += static_cast<float>(r * patch.delay);
    }
}

// Runs an effect over the loop twice and keeps the second pass: its start then already
// holds the echoes of the end, exactly as when the loop plays round.
template <typename Effect>
void AddEffectLooped(Effect& effect, const StereoSamples& send, double gain, StereoSamples& out) {
    const size_t frames = send.left.size();
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t n = 0; n < frames; ++n) {
            double l = 0.0;
            double r = 0.0;
            effect.Process(send.left[n], send.right[n], l, r);
            if (pass == 1) {
                out.left[n] += static_cast<float>(l * gain);
                out.right[n] += static_cast<float>(r * gain);
            }
        }
    }
}

}  // namespace

StereoSamples RenderSong(const Score& score) {
    const double beat = score.SecondsPerBeat();
    const int frames = Frames(score.lengthBeats * beat);
    // The notes are shared out over a fixed number of workers, each mixing into a bus of its own;
    // the buses are then summed in a fixed order, so every run gives the same bytes.
    constexpr int kWorkers = 4;
    std::vector<Bus> buses(kWorkers, Bus{Silence(frames), Silence(frames), Silence(frames)});
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            for (size_t i = w; i < score.events.size(); i += kWorkers) {
                const NoteEvent& event = score.events[i];
                const Patch& patch = score.instruments[event.instrument];
                const int start = Frames(event.startBeat * beat);
                const std::uint32_t seed = static_cast<std::uint32_t>(i) * 2654435761u + 1u;
                if (patch.drum != DrumKind::None) {
                    Rng noise(seed);
                    const Samples hit = RenderDrum(patch.drum, patch.tune, event.velocity, noise);
                    AddWrapped(buses[w], patch, {hit, hit}, start);
                } else {
                    const double held = event.lengthBeats * beat * patch.gate;
                    AddWrapped(buses[w], patch,
                               RenderVoice(patch, event.midiNote, held, event.velocity, seed),
                               start);
                }
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    Bus& bus = buses[0];
    for (int w = 1; w < kWorkers; ++w) {
        for (auto [into, from] :
             {std::pair{&bus.dry, &buses[w].dry}, std::pair{&bus.reverbSend, &buses[w].reverbSend},
              std::pair{&bus.delaySend, &buses[w].delaySend}}) {
            for (int n = 0; n < frames; ++n) {
                into->left[n] += from->left[n];
                into->right[n] += from->right[n];
            }
        }
    }

    // The echoes also go into the room, so that they blur into the reverb's tail.
    EchoDelay echo(score.delayBeats * beat, score.delayFeedback);
    StereoSamples echoes = Silence(frames);
    AddEffectLooped(echo, bus.delaySend, 1.0, echoes);
    for (int n = 0; n < frames; ++n) {
        bus.reverbSend.left[n] += 0.4f * echoes.left[n];
        bus.reverbSend.right[n] += 0.4f * echoes.right[n];
        bus.dry.left[n] += echoes.left[n];
        bus.dry.right[n] += echoes.right[n];
    }
    Reverb room(score.reverbSize, score.reverbDamping);
    AddEffectLooped(room, bus.reverbSend, 1.0, bus.dry);
    return bus.dry;
}

}  // namespace soundgen
