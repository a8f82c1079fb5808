#include "sound/SoundLimiter.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace platform {

namespace {
// Closer to 1 than this the gain is 1: a quiet mix after a peak is exact again.
constexpr float UnityMargin = 1e-5f;

// The first of `count` samples that does not fit into 16 bits, or count.
uint32_t FirstOutside(const float* samples, uint32_t count) {
    uint32_t i = 0;
#if defined(__SSE2__)
    // Four a step up to the four that hold it.
    const __m128 high = _mm_set1_ps(SoundLimiter::FullScale);
    const __m128 low = _mm_set1_ps(-SoundLimiter::FullScale - 1.0f);
    for (; i + 4 <= count; i += 4) {
        const __m128 four = _mm_loadu_ps(samples + i);
        if (_mm_movemask_ps(_mm_or_ps(_mm_cmpgt_ps(four, high), _mm_cmplt_ps(four, low))) != 0)
            break;
    }
#endif
    for (; i < count; ++i)
        if (samples[i] > SoundLimiter::FullScale || samples[i] < -SoundLimiter::FullScale - 1.0f)
            return i;
    return count;
}

}  // namespace

void SoundLimiter::Reset(uint32_t samplesPerSec) {
    reduction_ = 0.0f;
    releaseKeep_ = samplesPerSec == 0 ? 0.0f : std::exp(-1.0f / (ReleaseSeconds * samplesPerSec));
}

void SoundLimiter::Process(float* samples, uint32_t frames, uint32_t channels) {
    for (uint32_t frame = 0; frame < frames; ++frame) {
        // At unity gain, the frames that fit pass untouched: skip to the first that does not.
        if (reduction_ == 0.0f) {
            const size_t first = static_cast<size_t>(frame) * channels;
            frame += FirstOutside(samples + first, (frames - frame) * channels) / channels;
            if (frame == frames) return;
        }
        float* at = samples + static_cast<size_t>(frame) * channels;
        float peak = 0.0f;
        for (uint32_t c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(at[c]));
        // At unity gain all that fits passes; while limiting, peaks stay at the ceiling.
        bool over = false;
        for (uint32_t c = 0; c < channels; ++c) {
            const float sample = at[c] * (1.0f - reduction_);
            over = over || (reduction_ == 0.0f ? sample > FullScale || sample < -FullScale - 1.0f
                                               : std::fabs(sample) > Ceiling);
        }
        if (over) reduction_ = 1.0f - Ceiling / peak;
        if (reduction_ == 0.0f) continue;
        const float gain = 1.0f - reduction_;
        for (uint32_t c = 0; c < channels; ++c) at[c] *= gain;
        reduction_ *= releaseKeep_;
        if (reduction_ < UnityMargin) reduction_ = 0.0f;
    }
}

}  // namespace platform
