/*
 * Mixes the registered sound buffers into 16-bit samples and judges which PCM formats can be
 * played. Mix sums the buffers as floats, passes the sum through the limiter, then applies the
 * master volume and rounds. It holds the mutex for the whole block, so a new format, volume or
 * pause takes effect between blocks.
 */
#include "SoundMixer.h"

#include <algorithm>
#include <cmath>

#include "SoundSecondaryBuffer.h"

namespace platform {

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
    // Reset under the same lock as the format, so Mix never pairs a new sample rate with the
    // limiter's old one.
    limiter_.Reset(format.samplesPerSec);
}

WaveFormat SoundMixer::Format() {
    std::lock_guard<std::mutex> guard(mutex_);
    return format_;
}

void SoundMixer::SetMasterVolume(int percent) {
    const float share = static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f;
    std::lock_guard<std::mutex> guard(mutex_);
    // Squaring makes the lower settings quieter than a straight scale: 50 percent gives a gain of
    // 0.25.
    masterGain_ = share * share;
}

void SoundMixer::SetPaused(bool paused) {
    std::lock_guard<std::mutex> guard(mutex_);
    paused_ = paused;
}

bool SoundMixer::Mix(uint32_t frames, int16_t* out) {
    std::lock_guard<std::mutex> guard(mutex_);
    // A zero rate means no format is set; `out` is then left untouched.
    if (format_.samplesPerSec == 0) return false;
    const uint32_t channels = format_.channels;
    accumulator_.assign(static_cast<size_t>(frames) * channels, 0.0f);
    // While paused no buffer is asked for samples, but the silent block still passes through the
    // limiter and is written out.
    if (!paused_) {
        for (SoundSecondaryBuffer* buffer : buffers_)
            buffer->MixInto(accumulator_.data(), frames, format_);
    }
    limiter_.Process(accumulator_.data(), frames, channels);
    for (size_t i = 0; i < accumulator_.size(); ++i) {
        // The master volume is at most 1: after the limiter nothing can go past full scale.
        const float sample = std::clamp(accumulator_[i] * masterGain_, -32768.0f, 32767.0f);
        out[i] = static_cast<int16_t>(std::lrint(sample));
    }
    return true;
}

bool SoundMixer::IsPlayable(const WaveFormat& format) {
    if (format.formatTag != WaveFormatPcm) return false;
    if (format.channels != 1 && format.channels != 2) return false;
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16) return false;
    if (format.samplesPerSec < MinFrequency || format.samplesPerSec > MaxFrequency) return false;
    // For 16-bit stereo at 44100 this gives 2 * 16 / 8 = 4 bytes a frame and 176400 bytes a
    // second; a header that disagrees is refused.
    const uint32_t blockAlign = format.channels * format.bitsPerSample / 8u;
    return format.blockAlign == blockAlign &&
           format.avgBytesPerSec == blockAlign * format.samplesPerSec;
}

bool IsPlayableFormat(const WaveFormat& format) { return SoundMixer::IsPlayable(format); }

}  // namespace platform
