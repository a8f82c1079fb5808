// The primary buffer: it holds no samples of its own; its format sets the
// device's rate and channel count, and on the SDL host opens the output.
#pragma once
#include <cstdint>

#include "platform/Sound.h"

namespace platform {

class SoundPrimaryBuffer final : public SoundBuffer {
public:
    void AddRef() { ++references_; }
    // The format SetFormat was given; zero before.
    WaveFormat Format() const { return format_; }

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
    bool IsPlaying() const override { return playing_; }
    uint32_t Release() override;

private:
    uint32_t references_ = 0;
    WaveFormat format_;
    bool playing_ = false;
};

}  // namespace platform
