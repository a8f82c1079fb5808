// A loaded MIDI file as a segment: it takes the parameters the sound library
// sets and plays nothing.
#pragma once
#include "platform/Music.h"

namespace platform {

class MusicStandInSegment final : public MusicSegment {
public:
    Result SetParam(uint32_t param, uint32_t groupBits, uint32_t index, int32_t time,
                    void* data) override;
    uint32_t Release() override;

private:
    uint32_t references_ = 1;
};

}  // namespace platform
