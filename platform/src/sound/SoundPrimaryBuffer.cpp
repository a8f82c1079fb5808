#include "sound/SoundPrimaryBuffer.h"

#include "host/SoundOutput.h"
#include "platform/Faults.h"
#include "platform/Host.h"
#include "sound/SoundMixer.h"

namespace platform {
namespace {

bool SameFormat(const WaveFormat& a, const WaveFormat& b) {
    return a.formatTag == b.formatTag && a.channels == b.channels &&
           a.samplesPerSec == b.samplesPerSec && a.bitsPerSample == b.bitsPerSample;
}

// Whatever the primary format's sample size, the output is 16-bit.
WaveFormat OutputFormat(const WaveFormat& primary) {
    WaveFormat output = primary;
    output.bitsPerSample = 16;
    output.blockAlign = static_cast<uint16_t>(primary.channels * 2);
    output.avgBytesPerSec = output.blockAlign * primary.samplesPerSec;
    output.extraSize = 0;
    return output;
}

}  // namespace

Result SoundPrimaryBuffer::SetFormat(const WaveFormat& format) {
    if (const Result fault = TakeFault(Op::SetFormat); Failed(fault)) return fault;
    if (!SoundMixer::IsPlayable(format)) return ErrBadFormat;
    if (SameFormat(format, format_)) return Ok;
    const WaveFormat output = OutputFormat(format);
    // The mixer must know the format before the output's first callback.
    SoundMixer::Instance().SetFormat(output);
    if (!host::IsHeadless() && !soundoutput::Open(output)) {
        SoundMixer::Instance().SetFormat(OutputFormat(format_));
        return ErrGeneric;
    }
    format_ = format;
    return Ok;
}

// The mix runs whenever the output does; playing the primary buffer only
// says so, as the game expects.
Result SoundPrimaryBuffer::Play(uint32_t, uint32_t, uint32_t) {
    if (const Result fault = TakeFault(Op::PlaySoundBuffer); Failed(fault)) return fault;
    playing_ = true;
    return Ok;
}

Result SoundPrimaryBuffer::Stop() {
    if (const Result fault = TakeFault(Op::StopSoundBuffer); Failed(fault)) return fault;
    playing_ = false;
    return Ok;
}

Result SoundPrimaryBuffer::GetCurrentPosition(uint32_t* playPosition, uint32_t* writePosition) {
    if (playPosition == nullptr && writePosition == nullptr) return ErrInvalidParams;
    if (playPosition != nullptr) *playPosition = 0;
    if (writePosition != nullptr) *writePosition = 0;
    return Ok;
}

// The primary buffer's memory is the mixer's own.
Result SoundPrimaryBuffer::Lock(uint32_t, uint32_t, void**, uint32_t*, void**, uint32_t*,
                                uint32_t) {
    return ErrUnsupported;
}

Result SoundPrimaryBuffer::Unlock(void*, uint32_t, void*, uint32_t) { return ErrNotLocked; }
Result SoundPrimaryBuffer::SetVolume(int32_t) { return ErrUnsupported; }
Result SoundPrimaryBuffer::SetPan(int32_t) { return ErrUnsupported; }
Result SoundPrimaryBuffer::SetFrequency(uint32_t) { return ErrUnsupported; }

Result SoundPrimaryBuffer::GetCaps(BufferCaps* caps) {
    if (caps == nullptr || caps->size != sizeof(BufferCaps)) return ErrInvalidParams;
    caps->flags = DSBCAPS_PRIMARYBUFFER;
    caps->bufferBytes = 0;
    caps->unlockTransferRate = 0;
    caps->playCpuOverhead = 0;
    return Ok;
}

// The device owns the one primary buffer; it stays when the count reaches 0.
uint32_t SoundPrimaryBuffer::Release() {
    if (references_ != 0) --references_;
    return references_;
}

}  // namespace platform
