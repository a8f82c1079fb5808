// The mixer's master stage: a peak limiter. While the mix fits into 16 bits
// every sample passes exactly as it is. A frame that would go past full scale
// pulls the gain down at once, so that it lands a little below full scale
// (the ceiling), and the gain then comes back up to exactly 1 over the
// release time; until it is back, no peak goes past the ceiling.
// Stereo channels share one gain, so the picture does not move.
#pragma once
#include <cstdint>

namespace platform {

class SoundLimiter {
public:
    static constexpr float FullScale = 32767.0f;  // and -32768 below zero
    // Where a limited peak lands: 0.5 dB below full scale.
    static constexpr float Ceiling = 30934.0f;
    static constexpr float ReleaseSeconds = 0.15f;

    // Back to unity gain, for a device of `samplesPerSec`.
    void Reset(uint32_t samplesPerSec);
    // Limits `frames` interleaved frames of `channels` in place.
    void Process(float* samples, uint32_t frames, uint32_t channels);

private:
    // The gain is 1 - reduction_: kept this way, float can take it down to exactly 0.
    float reduction_ = 0.0f;
    float releaseKeep_ = 0.0f;  // the part of the reduction left after a frame
};

}  // namespace platform
