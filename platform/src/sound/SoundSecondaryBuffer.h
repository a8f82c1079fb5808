// A secondary sound buffer: PCM samples (shared with its duplicates), a play
// position and the controls the mixer applies.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Sound.h"

namespace platform {

class SoundSecondaryBuffer final : public SoundBuffer {
public:
    // `desc` must have passed the device's checks.
    explicit SoundSecondaryBuffer(const BufferDesc& desc);
    ~SoundSecondaryBuffer() override;

    // A new buffer on the same samples, with this one's controls, stopped at 0.
    SoundSecondaryBuffer* Duplicate();

    Result SetFormat(const WaveFormat& format) override;
    Result Play(uint32_t reserved, uint32_t priority, uint32_t flags) override;
    Result Stop() override;
    Result GetCurrentPosition(uint32_t* playPosition, uint32_t* writePosition) override;
    Result Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1, void** part2,
                uint32_t* bytes2, uint32_t flags) override;
    Result Unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2) override;
    Result SetVolume(int32_t volume) override;
    Result SetPan(int32_t pan) override;
    Result SetFrequency(uint32_t frequency) override;
    Result GetCaps(BufferCaps* caps) override;
    bool IsPlaying() const override;
    uint32_t Release() override;

    // Adds `frames` device frames of this buffer to `mix` and moves the
    // position on; the mixer's lock is held.
    void MixInto(float* mix, uint32_t frames, const WaveFormat& device);

private:
    SoundSecondaryBuffer(const SoundSecondaryBuffer& original);
    void UpdateGains();
    bool Contains(const void* part, uint32_t bytes) const;
    template <int Bits, int Channels>
    void MixAs(float* mix, uint32_t frames, const WaveFormat& device);

    uint32_t references_ = 1;
    uint32_t flags_;
    WaveFormat format_;
    std::shared_ptr<std::vector<uint8_t>> samples_;
    uint32_t frameCount_;

    // Guarded by the mixer's lock.
    bool playing_ = false;
    bool looping_ = false;
    uint64_t position_ = 0;  // in frames, 32.32 fixed point
    int32_t volume_ = 0;
    int32_t pan_ = 0;
    uint32_t frequency_ = 0;
    float volumeGain_ = 1.0f;
    float leftGain_ = 1.0f;
    float rightGain_ = 1.0f;
};

}  // namespace platform
