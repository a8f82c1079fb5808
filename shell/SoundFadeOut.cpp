/*
 * Rewrites the unplayed rest of a sound's buffer in place: each frame from the play position on is
 * scaled by a gain that falls in a straight line to zero. Nothing changes when the sound is not
 * playing, or when its buffer cannot be queried or locked.
 */
#include "shell/SoundFadeOut.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int SilentByte = 0x80;  // 8-bit samples are unsigned

// 8-bit samples swing around 0x80, so their distance from it is scaled: 0xC0 at gain 0.5 becomes
// 0xA0.
void Scale(uint8_t* sample, int bitsPerSample, float gain) {
    if (bitsPerSample == 8) {
        *sample = static_cast<uint8_t>(SilentByte + (*sample - SilentByte) * gain);
        return;
    }
    int16_t value = 0;
    std::memcpy(&value, sample, sizeof(value));
    value = static_cast<int16_t>(value * gain);
    std::memcpy(sample, &value, sizeof(value));
}

}  // namespace

void FadeOutSound(SoundStruct& sound, uint32_t milliseconds) {
    platform::SoundBuffer* buffer = sound.buffer;
    const platform::WaveFormat& format = sound.format;
    if (buffer == nullptr || !buffer->IsPlaying() || format.blockAlign == 0) return;
    platform::BufferCaps caps;
    uint32_t position = 0;
    if (platform::Failed(buffer->GetCaps(&caps)) ||
        platform::Failed(buffer->GetCurrentPosition(&position, nullptr)))
        return;
    // Back to the start of a frame, or samples would be split: with 4-byte frames, 1003 becomes
    // 1000.
    position -= position % format.blockAlign;
    if (position >= caps.bufferBytes) return;
    void* part = nullptr;
    uint32_t bytes = 0;
    if (platform::Failed(buffer->Lock(position, caps.bufferBytes - position, &part, &bytes, nullptr,
                                      nullptr, 0)))
        return;
    // At least one frame, as the gain divides by it; 44100 Hz and 100 ms give 4410.
    const uint32_t fadeFrames = std::max(1u, format.samplesPerSec * milliseconds / 1000);
    const uint32_t bytesPerSample = format.bitsPerSample / 8;
    auto* frame = static_cast<uint8_t*>(part);
    for (uint32_t i = 0; i < bytes / format.blockAlign; ++i, frame += format.blockAlign) {
        const float gain = i < fadeFrames
                               ? 1.0f - static_cast<float>(i + 1) / static_cast<float>(fadeFrames)
                               : 0.0f;
        for (uint32_t channel = 0; channel < format.channels; ++channel)
            Scale(frame + channel * bytesPerSample, format.bitsPerSample, gain);
    }
    buffer->Unlock(part, bytes, nullptr, 0);
}
