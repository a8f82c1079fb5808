// The sound device and its buffers, mixed in software into the audio output.
//
// The primary buffer's format sets the device's rate and channel count; the
// mix runs in at least 16-bit precision and goes out as 16-bit samples.
// Secondary buffers hold PCM of any format (8 or 16 bit, mono or stereo, any
// rate) and are resampled to the device rate. The play position is the next
// byte to be mixed; a buffer that plays to its end stops with position 0;
// Stop keeps the position; Play on a playing buffer goes on with the new
// flags. Duplicates share the samples and start with the original's volume,
// pan and frequency. Volume and pan are in hundredths of a decibel.
// Mixing runs on the audio thread, under a lock; on the headless host it runs
// only when MixFrames is called.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "platform/Window.h"

namespace platform {

constexpr uint32_t DSSCL_EXCLUSIVE = 3;
constexpr uint32_t DSBCAPS_PRIMARYBUFFER = 0x1;
constexpr uint32_t DSBCAPS_STATIC = 0x2;
constexpr uint32_t DSBCAPS_LOCSOFTWARE = 0x8;
constexpr uint32_t DSBCAPS_CTRLFREQUENCY = 0x20;
constexpr uint32_t DSBCAPS_CTRLPAN = 0x40;
constexpr uint32_t DSBCAPS_CTRLVOLUME = 0x80;
constexpr uint32_t DSBCAPS_GLOBALFOCUS = 0x8000;
constexpr uint32_t DSBCAPS_GETCURRENTPOSITION2 = 0x10000;
constexpr uint32_t DSBPLAY_LOOPING = 0x1;
constexpr uint32_t DSBLOCK_ENTIREBUFFER = 0x2;
constexpr int32_t DSBVOLUME_MIN = -10000;
constexpr int32_t DSBVOLUME_MAX = 0;

struct BufferDesc {
    uint32_t size = 36;  // size of the record, as the game fills it
    uint32_t flags = 0;
    uint32_t bufferBytes = 0;  // 0 for the primary buffer
    const WaveFormat* format = nullptr;
};

struct BufferCaps {
    uint32_t size = 20;
    uint32_t flags = 0;
    uint32_t bufferBytes = 0;
    uint32_t unlockTransferRate = 0;
    uint32_t playCpuOverhead = 0;
};

class SoundBuffer {
public:
    virtual ~SoundBuffer() = default;
    virtual Result SetFormat(const WaveFormat& format) = 0;  // primary buffer only
    virtual Result Play(uint32_t reserved, uint32_t priority, uint32_t flags) = 0;
    virtual Result Stop() = 0;
    virtual Result GetCurrentPosition(uint32_t* playPosition, uint32_t* writePosition) = 0;
    // Locks `bytes` from `offset`, wrapping into a second part at the end;
    // DSBLOCK_ENTIREBUFFER locks the whole buffer as one part.
    virtual Result Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1,
                        void** part2, uint32_t* bytes2, uint32_t flags) = 0;
    virtual Result Unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2) = 0;
    virtual Result SetVolume(int32_t volume) = 0;
    virtual Result SetPan(int32_t pan) = 0;
    virtual Result SetFrequency(uint32_t frequency) = 0;  // 0: the buffer's own rate
    virtual Result GetCaps(BufferCaps* caps) = 0;
    virtual bool IsPlaying() const = 0;
    // Returns the references left; the buffer goes at 0.
    virtual uint32_t Release() = 0;
};

class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    virtual Result SetCooperativeLevel(WindowHandle window, uint32_t level) = 0;
    virtual Result CreateSoundBuffer(const BufferDesc& desc, SoundBuffer** buffer) = 0;
    virtual Result DuplicateSoundBuffer(SoundBuffer* original, SoundBuffer** duplicate) = 0;
    virtual uint32_t Release() = 0;
};

// The one device of the process; later calls give the same device.
Result CreateSoundDevice(SoundDevice** device);

// The player's volume over everything the device plays, 0 (silent) to 100
// (as mixed); the gain is (percent / 100) squared. The level glides to it
// over at most 5 ms, so a change does not click.
void SetMasterVolume(int percent);
// While paused every buffer keeps its place (playing ones stay playing) and
// the device plays silence: the sound fades out over at most 5 ms first, and
// fades in again when it goes on.
void PauseSound(bool paused);

// Headless host: mixes `frames` frames of device output (interleaved 16-bit
// samples, device channel count) and appends them to `out`. Before the
// primary buffer has a format nothing is mixed and nothing is appended.
void MixFrames(uint32_t frames, std::vector<int16_t>* out);
// The format the primary buffer was given (zero before); the output itself
// always carries 16-bit samples at its rate and channel count.
WaveFormat DeviceFormat();

// Why the audio output could not be started, in the system's own words
// ("cannot open the audio device: ..."), or "" when nothing failed there.
std::string SoundOutputProblem();

}  // namespace platform
