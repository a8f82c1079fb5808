/*
 * Holds PCM samples with a play position and gains, and adds them, resampled to the device rate,
 * to the mixer's floating-point sum. Control calls change the play state under the mixer's lock,
 * and MixInto reads it and moves the position under the same lock, so a change takes effect
 * between mixes. MixInto picks a MixAs instance by sample size and channel count; MixAs walks a
 * 32.32 fixed-point position through the frames. Duplicates share the sample memory but have their
 * own position, state and gains.
 */
#include "sound/SoundSecondaryBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/Faults.h"
#include "sound/SoundMixer.h"
#include "sound/SoundReferences.h"

namespace platform {
namespace {

using Guard = std::lock_guard<std::mutex>;

constexpr int32_t PanLeft = -10000;
constexpr int32_t PanRight = 10000;
// 2 to the power -32: turns the low half of a 32.32 position into a weight from 0 to 1, so
// 0x80000000 gives 0.5.
constexpr float FractionScale = 1.0f / 4294967296.0f;
constexpr uint64_t WholeFrame = uint64_t{1} << 32;  // a step of one frame, in 32.32 fixed point

// Hundredths of a decibel to a linear factor.
float Gain(int32_t hundredthsOfDb) {
    // 2000 is 100 hundredths times the 20 of the amplitude decibel formula: 0 gives 1.0, -600
    // about 0.5, -2000 gives 0.1.
    return static_cast<float>(std::pow(10.0, hundredthsOfDb / 2000.0));
}

// One sample as a 16-bit value: 8-bit samples are unsigned around 128,
// 16-bit ones signed little-endian.
template <int Bits, int Channels>
float SampleAt(const uint8_t* data, uint32_t frame, int channel) {
    const size_t index = static_cast<size_t>(frame) * Channels + channel;
    if constexpr (Bits == 8) {
        // Scaled to the 16-bit range so both sample sizes mix at the same loudness: 0 becomes
        // -32768, 128 becomes 0 and 255 becomes 32512.
        return (static_cast<int>(data[index]) - 128) * 256.0f;
    } else {
        int16_t sample;
        // Copied rather than read through a cast pointer, which keeps clear of the alignment and
        // aliasing rules for byte data.
        std::memcpy(&sample, data + index * 2, sizeof sample);
        return sample;
    }
}

#if defined(__SSE2__)
// Adds `count` 16-bit frames of `Channels` to the stereo mix, each sample times
// its channel's gain, eight frames a step (the same products and sums as one
// at a time); returns how many it added.
template <int Channels>
uint32_t SixteenInSteps(float* mix, const uint8_t* samples, uint32_t count, float leftGain,
                        float rightGain) {
    constexpr uint32_t Step = 8;
    const __m128 left = _mm_set1_ps(leftGain);
    const __m128 right = _mm_set1_ps(rightGain);
    const __m128 both = _mm_unpacklo_ps(left, right);  // left, right, left, right
    // Four 16-bit samples in the top halves of 32-bit lanes, shifted down with their sign.
    const auto toFloats = [](__m128i high) { return _mm_cvtepi32_ps(_mm_srai_epi32(high, 16)); };
    const auto add = [](float* to, __m128 values) {
        _mm_storeu_ps(to, _mm_add_ps(_mm_loadu_ps(to), values));
    };
    uint32_t i = 0;
    // Stops while fewer than eight frames are left, so no load reaches past the run; the caller
    // mixes the remainder one by one.
    for (; i + Step <= count; i += Step) {
        const auto* from = reinterpret_cast<const __m128i*>(samples + 2 * Channels * i);
        float* to = mix + 2 * i;
        if constexpr (Channels == 1) {
            const __m128i eight = _mm_loadu_si128(from);
            // Unpacking a register with itself puts each sample in both halves of a 32-bit lane;
            // toFloats then shifts the upper copy down, which extends the sign.
            for (const __m128i four :
                 {_mm_unpacklo_epi16(eight, eight), _mm_unpackhi_epi16(eight, eight)}) {
                const __m128 value = toFloats(four);
                const __m128 l = _mm_mul_ps(value, left);
                const __m128 r = _mm_mul_ps(value, right);
                // Interleaves the two products into left, right pairs, so eight mono samples fill
                // sixteen floats of the mix.
                add(to, _mm_unpacklo_ps(l, r));
                add(to + 4, _mm_unpackhi_ps(l, r));
                to += 8;
            }
        } else {
            for (int half = 0; half < 2; ++half) {
                const __m128i four = _mm_loadu_si128(from + half);  // four frames, left and right
                add(to, _mm_mul_ps(toFloats(_mm_unpacklo_epi16(four, four)), both));
                add(to + 4, _mm_mul_ps(toFloats(_mm_unpackhi_epi16(four, four)), both));
                to += 8;
            }
        }
    }
    return i;
}
#else
template <int Channels>
uint32_t SixteenInSteps(float*, const uint8_t*, uint32_t, float, float) {
    // Zero frames done leaves the whole run to the caller's scalar loop.
    return 0;
}
#endif

}  // namespace

// Bytes beyond the last whole frame are not played: 1003 bytes with a block align of 4 give 250
// frames. The buffer registers in the body, after its members are built, so the mixer cannot meet
// a half-made one.
SoundSecondaryBuffer::SoundSecondaryBuffer(const BufferDesc& desc)
    : flags_(desc.flags),
      format_(*desc.format),
      samples_(std::make_shared<std::vector<uint8_t>>(desc.bufferBytes)),
      frameCount_(desc.bufferBytes / desc.format->blockAlign) {
    Guard guard(SoundMixer::Instance().Mutex());
    SoundMixer::Instance().Add(this);
}

// Takes no lock itself, because Duplicate already holds it and std::mutex must not be locked twice
// by one thread. The members not listed take their defaults from the class: one reference, not
// playing, position 0.
SoundSecondaryBuffer::SoundSecondaryBuffer(const SoundSecondaryBuffer& original)
    : flags_(original.flags_),
      format_(original.format_),
      samples_(original.samples_),
      frameCount_(original.frameCount_),
      volume_(original.volume_),
      pan_(original.pan_),
      frequency_(original.frequency_),
      volumeGain_(original.volumeGain_),
      leftGain_(original.leftGain_),
      rightGain_(original.rightGain_) {
    SoundMixer::Instance().Add(this);
}

// Waits for a mix in progress before unregistering, so the last Release must not come from a
// thread that holds the mixer's lock.
SoundSecondaryBuffer::~SoundSecondaryBuffer() {
    Guard guard(SoundMixer::Instance().Mutex());
    SoundMixer::Instance().Remove(this);
}

SoundSecondaryBuffer* SoundSecondaryBuffer::Duplicate() {
    Guard guard(SoundMixer::Instance().Mutex());
    return new SoundSecondaryBuffer(*this);
}

// The format is fixed at construction, since the frame count was derived from its block align.
Result SoundSecondaryBuffer::SetFormat(const WaveFormat&) { return ErrUnsupported; }

// Leaves the position alone: after Stop the sound goes on where it was, and on a buffer already
// playing only the looping flag changes.
Result SoundSecondaryBuffer::Play(uint32_t, uint32_t, uint32_t flags) {
    if (const Result fault = TakeFault(Op::PlaySoundBuffer); Failed(fault)) return fault;
    Guard guard(SoundMixer::Instance().Mutex());
    playing_ = true;
    looping_ = (flags & DSBPLAY_LOOPING) != 0;
    return Ok;
}

Result SoundSecondaryBuffer::Stop() {
    if (const Result fault = TakeFault(Op::StopSoundBuffer); Failed(fault)) return fault;
    Guard guard(SoundMixer::Instance().Mutex());
    playing_ = false;
    return Ok;
}

Result SoundSecondaryBuffer::GetCurrentPosition(uint32_t* playPosition, uint32_t* writePosition) {
    if (playPosition == nullptr && writePosition == nullptr) return ErrInvalidParams;
    Guard guard(SoundMixer::Instance().Mutex());
    // The mix works frame by frame, so the next byte to be written is the
    // next one to be played.
    const uint32_t position = static_cast<uint32_t>(position_ >> 32) * format_.blockAlign;
    if (playPosition != nullptr) *playPosition = position;
    if (writePosition != nullptr) *writePosition = position;
    return Ok;
}

Result SoundSecondaryBuffer::Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1,
                                  void** part2, uint32_t* bytes2, uint32_t flags) {
    if (const Result fault = TakeFault(Op::LockSoundBuffer); Failed(fault)) return fault;
    const auto size = static_cast<uint32_t>(samples_->size());
    if (flags & DSBLOCK_ENTIREBUFFER) {
        offset = 0;
        bytes = size;
    }
    // These checks come before the subtractions below, so neither size - offset nor bytes - first
    // can wrap below zero.
    if (part1 == nullptr || bytes1 == nullptr || offset >= size || bytes == 0 || bytes > size) {
        return ErrInvalidParams;
    }
    // A range running past the end goes on at the start: with a size of 1000, offset 800 and 500
    // bytes give 200 bytes in part one and 300 in part two.
    const uint32_t first = std::min(bytes, size - offset);
    const uint32_t wrapped = bytes - first;
    if (wrapped != 0 && (part2 == nullptr || bytes2 == nullptr)) return ErrInvalidParams;
    *part1 = samples_->data() + offset;
    *bytes1 = first;
    if (part2 != nullptr) *part2 = wrapped != 0 ? samples_->data() : nullptr;
    if (bytes2 != nullptr) *bytes2 = wrapped;
    return Ok;
}

// Compares against size - bytes after checking that bytes fits, so the arithmetic cannot overflow.
// A range ending exactly at the buffer's end is accepted.
bool SoundSecondaryBuffer::Contains(const void* part, uint32_t bytes) const {
    const auto* begin = samples_->data();
    const auto* start = static_cast<const uint8_t*>(part);
    return start >= begin && bytes <= samples_->size() &&
           static_cast<size_t>(start - begin) <= samples_->size() - bytes;
}

// Nothing needs copying back, as Lock hands out pointers into the samples themselves; only the
// ranges are checked.
Result SoundSecondaryBuffer::Unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2) {
    if (!Contains(part1, bytes1)) return ErrInvalidParams;
    if (part2 != nullptr && !Contains(part2, bytes2)) return ErrInvalidParams;
    return Ok;
}

Result SoundSecondaryBuffer::SetVolume(int32_t volume) {
    if (const Result fault = TakeFault(Op::SetVolume); Failed(fault)) return fault;
    if ((flags_ & DSBCAPS_CTRLVOLUME) == 0) return ErrUnsupported;
    if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return ErrInvalidParams;
    Guard guard(SoundMixer::Instance().Mutex());
    volume_ = volume;
    UpdateGains();
    return Ok;
}

Result SoundSecondaryBuffer::SetPan(int32_t pan) {
    if (const Result fault = TakeFault(Op::SetPan); Failed(fault)) return fault;
    if ((flags_ & DSBCAPS_CTRLPAN) == 0) return ErrUnsupported;
    if (pan < PanLeft || pan > PanRight) return ErrInvalidParams;
    Guard guard(SoundMixer::Instance().Mutex());
    pan_ = pan;
    UpdateGains();
    return Ok;
}

Result SoundSecondaryBuffer::SetFrequency(uint32_t frequency) {
    if (const Result fault = TakeFault(Op::SetFrequency); Failed(fault)) return fault;
    if ((flags_ & DSBCAPS_CTRLFREQUENCY) == 0) return ErrUnsupported;
    // Zero is let through as the request for the format's own rate, which MixAs substitutes when
    // it computes the step.
    if (frequency != 0 &&
        (frequency < SoundMixer::MinFrequency || frequency > SoundMixer::MaxFrequency)) {
        return ErrInvalidParams;
    }
    Guard guard(SoundMixer::Instance().Mutex());
    frequency_ = frequency;
    return Ok;
}

Result SoundSecondaryBuffer::GetCaps(BufferCaps* caps) {
    if (caps == nullptr || caps->size != sizeof(BufferCaps)) return ErrInvalidParams;
    caps->flags = flags_;
    caps->bufferBytes = static_cast<uint32_t>(samples_->size());
    caps->unlockTransferRate = 0;
    caps->playCpuOverhead = 0;
    return Ok;
}

bool SoundSecondaryBuffer::IsPlaying() const {
    Guard guard(SoundMixer::Instance().Mutex());
    return playing_;
}

uint32_t SoundSecondaryBuffer::Release() { return ReleaseReference(this, references_); }

// Pan attenuates the opposite channel: to the left lowers the right one.
void SoundSecondaryBuffer::UpdateGains() {
    volumeGain_ = Gain(volume_);
    // With volume 0 and pan 2000 the left gain is 0.1 and the right stays 1.0. volumeGain_ is kept
    // apart for mono devices, where pan has no effect.
    leftGain_ = volumeGain_ * (pan_ > 0 ? Gain(-pan_) : 1.0f);
    rightGain_ = volumeGain_ * (pan_ < 0 ? Gain(pan_) : 1.0f);
}

void SoundSecondaryBuffer::MixInto(float* mix, uint32_t frames, const WaveFormat& device) {
    if (!playing_) return;
    // MixAs subtracts one from the frame count and takes the position modulo the length, so an
    // empty buffer must stop here.
    if (frameCount_ == 0) {
        playing_ = false;
        return;
    }
    const bool stereo = format_.channels == 2;
    if (format_.bitsPerSample == 8) {
        stereo ? MixAs<8, 2>(mix, frames, device) : MixAs<8, 1>(mix, frames, device);
    } else {
        stereo ? MixAs<16, 2>(mix, frames, device) : MixAs<16, 1>(mix, frames, device);
    }
}

// Resamples by linear interpolation between neighbouring frames; the frame
// after the last is the first when looping, else the last again. Frames whose
// neighbour is simply the next one are mixed in a run without those checks;
// each frame is summed the same way as in the checked loop, so the samples are
// the same.
template <int Bits, int Channels>
void SoundSecondaryBuffer::MixAs(float* mix, uint32_t frames, const WaveFormat& device) {
    const uint8_t* data = samples_->data();
    const uint32_t rate = frequency_ != 0 ? frequency_ : format_.samplesPerSec;
    // Source frames per device frame: 22050 into 44100 gives half of WholeFrame, so each source
    // frame spans two output frames.
    const uint64_t step = (static_cast<uint64_t>(rate) << 32) / device.samplesPerSec;
    const uint64_t end = static_cast<uint64_t>(frameCount_) << 32;
    // Below this position a frame's neighbour is the next frame.
    const uint64_t lastFrame = static_cast<uint64_t>(frameCount_ - 1) << 32;
    const bool stereoOut = device.channels == 2;
    // Copies: stores into the mix cannot change them, so they stay in registers.
    const float leftGain = leftGain_;
    const float rightGain = rightGain_;
    const float volumeGain = volumeGain_;
    const auto mixFrame = [&](uint32_t i, uint32_t frame, uint32_t next, uint32_t fractionBits) {
        const float fraction = static_cast<float>(fractionBits) * FractionScale;
        float channel[Channels];
        for (int c = 0; c < Channels; ++c) {
            const float here = SampleAt<Bits, Channels>(data, frame, c);
            channel[c] = here + (SampleAt<Bits, Channels>(data, next, c) - here) * fraction;
        }
        const float left = channel[0];
        // For a mono source this is channel 0 again, so one sample feeds both sides.
        const float right = channel[Channels - 1];
        if (stereoOut) {
            mix[2 * i] += left * leftGain;
            mix[2 * i + 1] += right * rightGain;
        } else {
            mix[i] += (left + right) * 0.5f * volumeGain;
        }
    };
    uint32_t i = 0;
    // On entry to each pass position_ lies below end; the check at the bottom restores this after
    // every advance.
    while (i < frames) {
        if (position_ < lastFrame) {
            // Rounds up to the number of steps that start below lastFrame. With four frames,
            // position 0.5 and a step of 1.0, that is three (0.5, 1.5, 2.5), leaving 3.5 to the
            // checked branch.
            const uint64_t run =
                std::min<uint64_t>(frames - i, (lastFrame - position_ + step - 1) / step);
            const uint32_t runEnd = i + static_cast<uint32_t>(run);
            if (step == WholeFrame && static_cast<uint32_t>(position_) == 0 && stereoOut) {
                // At the device's rate on whole frames nothing is interpolated:
                // the weight of the next frame is 0, so each frame is its own sample.
                const auto first = static_cast<uint32_t>(position_ >> 32) - i;
                if constexpr (Bits == 16)
                    i += SixteenInSteps<Channels>(mix + 2 * static_cast<size_t>(i),
                                                  data + 2 * Channels * size_t{first + i},
                                                  runEnd - i, leftGain, rightGain);
                // Finishes what the eight-frame steps left over, or the whole run for 8-bit
                // samples.
                for (; i < runEnd; ++i) {
                    mix[2 * i] += SampleAt<Bits, Channels>(data, first + i, 0) * leftGain;
                    mix[2 * i + 1] +=
                        SampleAt<Bits, Channels>(data, first + i, Channels - 1) * rightGain;
                }
                position_ += run * step;
            } else {
                uint64_t position = position_;
                for (; i < runEnd; ++i, position += step) {
                    const auto frame = static_cast<uint32_t>(position >> 32);
                    mixFrame(i, frame, frame + 1, static_cast<uint32_t>(position));
                }
                position_ = position;
            }
        } else {
            const auto frame = static_cast<uint32_t>(position_ >> 32);
            const uint32_t next = frame + 1 < frameCount_ ? frame + 1 : (looping_ ? 0 : frame);
            mixFrame(i, frame, next, static_cast<uint32_t>(position_));
            position_ += step;
            ++i;
        }
        if (position_ >= end) {
            if (!looping_) {
                playing_ = false;
                position_ = 0;
                return;
            }
            // Keeps the overshoot so the loop stays in time: 4.5 in a four-frame buffer becomes
            // 0.5. The modulo also covers a step longer than the buffer.
            position_ %= end;
        }
    }
}

}  // namespace platform
