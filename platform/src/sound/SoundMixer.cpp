/*
 * Mixes the registered buffers into 16-bit output in the device's format. Mix sums them as floats,
 * passes the sum through the limiter, then scales it by a level that ramps towards the master
 * gain, or towards 0 while paused, and rounds it. SetFormat has to supply a sample rate before Mix
 * will produce anything. The settings, the level and the limiter's state are shared between calls,
 * so the methods that change or read them from outside take the mutex.
 */
#include "sound/SoundMixer.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "sound/SoundSecondaryBuffer.h"

namespace platform {
namespace {

// The 16-bit sample nearest to `value`, halves to even as lrint rounds, without
// a call of it for every sample: adding and taking away 1.5 x 2^23 leaves a
// float of that size no fraction bits. The level is at most 1: after the
// limiter nothing can go past full scale.
int16_t ToSample(float value) {
    // Between 2^23 and 2^24 neighbouring floats are 1 apart, and the clamped range keeps the sum
    // there for both signs. So 2.5 becomes 12582914 and gives 2, while 3.5 becomes 12582916 and
    // gives 4. The addition must really be done first: cancelling the constants would leave the
    // cast to cut the fraction off.
    constexpr float NoFractionBits = 12582912.0f;
    const float clamped = std::clamp(value, -32768.0f, 32767.0f);
    return static_cast<int16_t>((clamped + NoFractionBits) - NoFractionBits);
}

#if defined(__SSE2__)
// ToSample of `level` times each of the first `count` sums, eight a step,
// rounded the same way (the processor's rounding, to nearest, halves to
// even); returns how many it did.
size_t ToSamplesInSteps(const float* mixed, float level, size_t count, int16_t* out) {
    constexpr size_t Step = 8;
    const __m128 gain = _mm_set1_ps(level);
    const __m128 low = _mm_set1_ps(-32768.0f);
    const __m128 high = _mm_set1_ps(32767.0f);
    const auto toWhole = [&](const float* from) {
        const __m128 scaled = _mm_mul_ps(_mm_loadu_ps(from), gain);
        // Clamped while still float: a sum beyond the 32-bit range converts to the lowest integer,
        // which would turn a loud positive peak into -32768.
        return _mm_cvtps_epi32(_mm_min_ps(_mm_max_ps(scaled, low), high));
    };
    size_t i = 0;
    // Whole steps only: of 20 samples 16 are done, and the caller converts the last 4 with
    // ToSample.
    for (; i + Step <= count; i += Step) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_packs_epi32(toWhole(mixed + i), toWhole(mixed + i + 4)));
    }
    return i;
}
#else
size_t ToSamplesInSteps(const float*, float, size_t, int16_t*) { return 0; }
#endif

}  // namespace

SoundMixer& SoundMixer::Instance() {
    static SoundMixer mixer;
    return mixer;
}

void SoundMixer::Add(SoundSecondaryBuffer* buffer) { buffers_.push_back(buffer); }

void SoundMixer::Remove(SoundSecondaryBuffer* buffer) {
    buffers_.erase(std::remove(buffers_.begin(), buffers_.end(), buffer), buffers_.end());
}

void SoundMixer::SetFormat(const WaveFormat& format) {
    std::lock_guard<std::mutex> guard(mutex_);
    format_ = format;
    limiter_.Reset(format.samplesPerSec);
    // The level's change per frame, so that a full swing between 0 and 1 lasts RampSeconds.
    // Without a rate the step is 1, which also keeps it usable as a divisor in FramesToPlay.
    rampStep_ = format.samplesPerSec == 0 ? 1.0f : 1.0f / (RampSeconds * format.samplesPerSec);
}

WaveFormat SoundMixer::Format() {
    std::lock_guard<std::mutex> guard(mutex_);
    return format_;
}

void SoundMixer::SetMasterVolume(int percent) {
    const float share = static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f;
    std::lock_guard<std::mutex> guard(mutex_);
    // Squared, so the lower settings are finer: 50 percent gives a gain of 0.25.
    masterGain_ = share * share;
}

void SoundMixer::SetPaused(bool paused) {
    std::lock_guard<std::mutex> guard(mutex_);
    paused_ = paused;
}

void SoundMixer::Reset() {
    std::lock_guard<std::mutex> guard(mutex_);
    // The level is set along with the gain, so the next mix starts at full level without a ramp.
    masterGain_ = level_ = 1.0f;
    paused_ = false;
}

uint32_t SoundMixer::FramesToPlay(uint32_t frames) const {
    if (!paused_) return frames;
    const float fadeFrames = std::ceil(level_ / rampStep_);
    return fadeFrames < static_cast<float>(frames) ? static_cast<uint32_t>(fadeFrames) : frames;
}

bool SoundMixer::Mix(uint32_t frames, int16_t* out) {
    std::lock_guard<std::mutex> guard(mutex_);
    if (format_.samplesPerSec == 0) return false;
    const uint32_t channels = format_.channels;
    accumulator_.assign(static_cast<size_t>(frames) * channels, 0.0f);
    if (const uint32_t playing = FramesToPlay(frames); playing > 0) {
        for (SoundSecondaryBuffer* buffer : buffers_)
            buffer->MixInto(accumulator_.data(), playing, format_);
    }
    // All frames go through, even the silent ones after a fade, so the limiter's gain keeps
    // recovering during a pause.
    limiter_.Process(accumulator_.data(), frames, channels);
    const float target = paused_ ? 0.0f : masterGain_;
    const size_t samples = static_cast<size_t>(frames) * channels;
    // Exact comparison works because the ramp below ends on the target itself, never beside it.
    if (level_ == target) {
        const float* mixed = accumulator_.data();
        const float level = level_;
        for (size_t i = ToSamplesInSteps(mixed, level, samples, out); i < samples; ++i)
            out[i] = ToSample(mixed[i] * level);
        return true;
    }
    for (size_t frame = 0; frame < frames; ++frame) {
        // One step per frame, shared by its channels. Once the target is reached, the second
        // branch holds it there for the rest of the block.
        level_ = level_ < target ? std::min(level_ + rampStep_, target)
                                 : std::max(level_ - rampStep_, target);
        for (size_t c = 0; c < channels; ++c) {
            const size_t i = frame * channels + c;
            out[i] = ToSample(accumulator_[i] * level_);
        }
    }
    return true;
}

bool SoundMixer::IsPlayable(const WaveFormat& format) {
    if (format.formatTag != WaveFormatPcm) return false;
    if (format.channels != 1 && format.channels != 2) return false;
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16) return false;
    if (format.samplesPerSec < MinFrequency || format.samplesPerSec > MaxFrequency) return false;
    // For 16-bit stereo this is 4 bytes, so at 44100 Hz avgBytesPerSec must be 176400.
    const uint32_t blockAlign = format.channels * format.bitsPerSample / 8u;
    return format.blockAlign == blockAlign &&
           format.avgBytesPerSec == blockAlign * format.samplesPerSec;
}

bool IsPlayableFormat(const WaveFormat& format) { return SoundMixer::IsPlayable(format); }

}  // namespace platform
