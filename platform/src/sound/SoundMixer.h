// The software mixer behind the sound device: every secondary buffer that
// plays is mixed into the device format, in floating point, through a peak
// limiter that keeps the sum inside 16-bit samples. The master level never
// jumps: a new volume, a mute or a pause is reached over a few milliseconds,
// so the sound fades instead of clicking. One mixer per process; its lock guards every
// buffer's play state, so buffer calls on the main thread and the mix on the audio thread never see
// each other half-done.
#pragma once
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/Types.h"
#include "sound/SoundLimiter.h"

namespace platform {

class SoundSecondaryBuffer;

class SoundMixer {
public:
    static constexpr uint32_t MinFrequency = 100;
    static constexpr uint32_t MaxFrequency = 200000;

    static SoundMixer& Instance();

    std::mutex& Mutex() { return mutex_; }

    // Buffers register while they exist; the lock must be held.
    void Add(SoundSecondaryBuffer* buffer);
    void Remove(SoundSecondaryBuffer* buffer);

    // The output format; zero until the primary buffer sets it. Takes the lock
    // and starts the limiter afresh.
    void SetFormat(const WaveFormat& format);
    WaveFormat Format();

    // Full scale goes to silence (or back) in this time; a smaller change of
    // the level takes its share of it.
    static constexpr float RampSeconds = 0.005f;

    // The player's volume over the whole mix, 0 to 100 percent: the gain is
    // (percent / 100) squared, so each step of ten sounds about as large.
    // Takes the lock.
    void SetMasterVolume(int percent);
    // Paused, the mix fades out, then every buffer keeps its place and the
    // output is silence; going on, it fades in from there.
    void SetPaused(bool paused);
    // Full volume, not paused, at once: a fresh start with nothing to fade.
    void Reset();

    // Mixes `frames` frames into `out` (interleaved, device channels); takes
    // the lock. Before the format is set nothing is mixed and false comes back.
    bool Mix(uint32_t frames, int16_t* out);

    // What the device can play: PCM, mono or stereo, 8 or 16 bits, 100 to
    // 200000 samples per second, block align and byte rate consistent.
    static bool IsPlayable(const WaveFormat& format);

private:
    // How many frames the buffers still play for: all of them, unless the
    // pause's fade ends within them.
    uint32_t FramesToPlay(uint32_t frames) const;

    std::mutex mutex_;
    WaveFormat format_;
    float masterGain_ = 1.0f;
    bool paused_ = false;
    float level_ = 1.0f;     // the gain applied now, moving towards the target
    float rampStep_ = 0.0f;  // the level's largest change from one frame to the next
    std::vector<SoundSecondaryBuffer*> buffers_;
    std::vector<float> accumulator_;
    SoundLimiter limiter_;
};

}  // namespace platform
