// The one sound device of the process, and the headless host's mix on request.
#include <cstring>

#include "host/SoundOutput.h"
#include "platform/Faults.h"
#include "platform/Host.h"
#include "platform/Sound.h"
#include "sound/SoundMixer.h"
#include "sound/SoundPrimaryBuffer.h"
#include "sound/SoundSecondaryBuffer.h"

namespace platform {
namespace {

constexpr uint32_t BufferDescSize = 36;
constexpr uint32_t MinBufferBytes = 4;
constexpr uint32_t MaxBufferBytes = 0x0FFFFFFF;

class SoftwareSoundDevice final : public SoundDevice {
public:
    // The count does not own the object: the device is a static, so the last Release only puts its
    // state back and the next CreateSoundDevice hands out the same address.
    void AddRef() { ++references_; }
    const SoundPrimaryBuffer& Primary() const { return primary_; }

    Result SetCooperativeLevel(WindowHandle, uint32_t level) override {
        if (const Result fault = TakeFault(Op::SetSoundCooperativeLevel); Failed(fault))
            return fault;
        return level >= 1 && level <= 4 ? Ok : ErrInvalidParams;
    }

    Result CreateSoundBuffer(const BufferDesc& desc, SoundBuffer** buffer) override {
        if (buffer == nullptr || desc.size != BufferDescSize) return ErrInvalidParams;
        if (desc.flags & DSBCAPS_PRIMARYBUFFER) {
            if (const Result fault = TakeFault(Op::CreatePrimaryBuffer); Failed(fault))
                return fault;
            // The primary buffer takes neither a size nor a format from its description, so a
            // request that gives either is refused before a reference is added.
            if (desc.bufferBytes != 0 || desc.format != nullptr) return ErrInvalidParams;
            // Callers that ask for the primary buffer share this one object, each request adding a
            // reference, so what one of them sets on it the others see.
            primary_.AddRef();
            *buffer = &primary_;
            return Ok;
        }
        if (const Result fault = TakeFault(Op::CreateSoundBuffer); Failed(fault)) return fault;
        // The null test must come first, as the format is dereferenced next. A description with
        // both a bad format and a bad size gets ErrBadFormat.
        if (desc.format == nullptr || !SoundMixer::IsPlayable(*desc.format)) return ErrBadFormat;
        if (desc.bufferBytes < MinBufferBytes || desc.bufferBytes > MaxBufferBytes) {
            return ErrInvalidParams;
        }
        *buffer = new SoundSecondaryBuffer(desc);
        return Ok;
    }

    Result DuplicateSoundBuffer(SoundBuffer* original, SoundBuffer** duplicate) override {
        if (const Result fault = TakeFault(Op::DuplicateSoundBuffer); Failed(fault)) return fault;
        // The cast gives null for a null original and for the primary buffer alike, so neither can
        // be duplicated.
        auto* secondary = dynamic_cast<SoundSecondaryBuffer*>(original);
        if (secondary == nullptr || duplicate == nullptr) return ErrInvalidParams;
        *duplicate = secondary->Duplicate();
        return Ok;
    }

    // The last release closes the output; buffers that are left stay valid
    // and sound again once a new device has a format.
    uint32_t Release() override {
        // A release too many stops here; the unsigned count would otherwise wrap from 0 to
        // 4294967295.
        if (references_ == 0) return 0;
        if (--references_ == 0) {
            // A headless host never started the output in CreateSoundDevice, so it has none to
            // close.
            if (!host::IsHeadless()) soundoutput::Close();
            primary_ = SoundPrimaryBuffer{};
            SoundMixer::Instance().SetFormat(WaveFormat{});
        }
        return references_;
    }

private:
    uint32_t references_ = 0;
    SoundPrimaryBuffer primary_;
};

SoftwareSoundDevice theDevice;
std::string outputProblem;

}  // namespace

void soundoutput::TellProblem(const std::string& reason) { outputProblem = reason; }
std::string SoundOutputProblem() { return outputProblem; }

Result CreateSoundDevice(SoundDevice** device) {
    if (device == nullptr) return ErrInvalidParams;
    if (const Result fault = TakeFault(Op::CreateSoundDevice); Failed(fault)) return fault;
    // The output starts before the reference is taken, so a failed start leaves the count as it
    // was.
    if (!host::IsHeadless() && !soundoutput::InitAudio()) return ErrUnsupported;
    theDevice.AddRef();
    *device = &theDevice;
    return Ok;
}

void MixFrames(uint32_t frames, std::vector<int16_t>* out) {
    const size_t channels = SoundMixer::Instance().Format().channels;
    if (out == nullptr || channels == 0) return;
    const size_t start = out->size();
    // New samples go after those already there: with 10 in the vector, 100 stereo frames make it
    // 210 long and the mix is written from index 10. If the mixer refuses, the vector shrinks back
    // to 10.
    out->resize(start + frames * channels);
    if (!SoundMixer::Instance().Mix(frames, out->data() + start)) out->resize(start);
}

void SetMasterVolume(int percent) { SoundMixer::Instance().SetMasterVolume(percent); }
void PauseSound(bool paused) { SoundMixer::Instance().SetPaused(paused); }

WaveFormat DeviceFormat() { return theDevice.Primary().Format(); }

}  // namespace platform
