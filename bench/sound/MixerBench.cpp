// The mixer's cost: voices of 44100 Hz 16-bit mono mixed into a 44100 Hz
// stereo device, one second of audio an iteration, in the audio callback's
// block size. "core_share" is the CPU time a second of audio takes, as a
// share of one core; "per_voice" the same for each voice.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/Host.h"
#include "platform/Sound.h"

namespace {

constexpr uint32_t Rate = 44100;
constexpr uint32_t BlockFrames = 1024;

platform::WaveFormat Pcm(uint16_t channels, uint16_t bits) {
    platform::WaveFormat format;
    format.formatTag = platform::WaveFormatPcm;
    format.channels = channels;
    format.samplesPerSec = Rate;
    format.blockAlign = static_cast<uint16_t>(channels * bits / 8);
    format.avgBytesPerSec = Rate * format.blockAlign;
    format.bitsPerSample = bits;
    return format;
}

void BM_MixVoices(benchmark::State& state) {
    const auto voices = static_cast<int>(state.range(0));
    platform::SoundDevice* device = nullptr;
    platform::CreateSoundDevice(&device);
    platform::BufferDesc primaryDesc;
    primaryDesc.flags = platform::DSBCAPS_PRIMARYBUFFER;
    platform::SoundBuffer* primary = nullptr;
    device->CreateSoundBuffer(primaryDesc, &primary);
    primary->SetFormat(Pcm(2, 16));

    // One second of a tone each, at a level that does not clip; started at
    // different places so no two voices read the same samples.
    const platform::WaveFormat mono = Pcm(1, 16);
    std::vector<int16_t> tone(Rate);
    for (uint32_t i = 0; i < Rate; ++i) tone[i] = static_cast<int16_t>(600 * std::sin(i * 0.0627));
    std::vector<platform::SoundBuffer*> buffers;
    for (int v = 0; v < voices; ++v) {
        platform::BufferDesc desc;
        desc.flags = platform::DSBCAPS_CTRLVOLUME;
        desc.bufferBytes = Rate * 2;
        desc.format = &mono;
        platform::SoundBuffer* buffer = nullptr;
        device->CreateSoundBuffer(desc, &buffer);
        void* part = nullptr;
        uint32_t bytes = 0;
        buffer->Lock(0, 0, &part, &bytes, nullptr, nullptr, platform::DSBLOCK_ENTIREBUFFER);
        std::memcpy(part, tone.data(), bytes);
        buffer->Unlock(part, bytes, nullptr, 0);
        buffer->SetVolume(-300);
        buffer->Play(0, 0, platform::DSBPLAY_LOOPING);
        buffers.push_back(buffer);
    }
    std::vector<int16_t> out;
    out.reserve(BlockFrames * 2);
    for (int v = 0; v < voices; ++v) {
        out.clear();
        platform::MixFrames(static_cast<uint32_t>(v) * 7, &out);  // stagger the positions a little
    }

    for (auto _ : state) {
        for (uint32_t mixed = 0; mixed < Rate; mixed += BlockFrames) {
            out.clear();
            platform::MixFrames(std::min(BlockFrames, Rate - mixed), &out);
            benchmark::DoNotOptimize(out.data());
        }
    }
    const auto seconds = static_cast<double>(state.iterations());
    state.counters["core_share"] =
        benchmark::Counter(seconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["per_voice"] = benchmark::Counter(
        seconds * voices, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);

    for (platform::SoundBuffer* buffer : buffers) buffer->Release();
    primary->Release();
    device->Release();
}

BENCHMARK(BM_MixVoices)->Arg(1)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace
