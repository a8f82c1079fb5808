// The platform's sound device on the headless host: the mix is run by hand,
// so positions and levels are exact.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "platform/Faults.h"
#include "platform/Host.h"
#include "platform/Sound.h"

using namespace platform;

namespace {

// Drives the platform's mixer without real playback: a test fills sound buffers with known
// samples, calls Play, asks the mix for an exact number of frames and compares samples and byte
// positions with hand-worked values. The fixture resets the headless host, makes a device and a
// primary buffer and sets 44100 Hz 16-bit stereo; tests needing another device format set it
// before they mix. Buffers from Make go into a list that TearDown releases, and duplicates are
// added to it by hand. Mixing moves the voices and the gain state on, so the order of Play, Mix
// and control calls is part of what each test checks.
WaveFormat Pcm(uint16_t channels, uint32_t rate, uint16_t bits) {
    WaveFormat format;
    format.formatTag = WaveFormatPcm;
    format.channels = channels;
    format.samplesPerSec = rate;
    format.blockAlign = static_cast<uint16_t>(channels * bits / 8);
    format.avgBytesPerSec = rate * format.blockAlign;
    format.bitsPerSample = bits;
    return format;
}

// Copies the samples in the host's own byte order, two bytes each, so {1000, 3000} becomes one
// 4-byte stereo frame or two mono frames, depending on the format passed with it.
std::string Samples16(const std::vector<int16_t>& samples) {
    std::string bytes(samples.size() * 2, '\0');
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
}

// 0xC0 is 64 above the 8-bit centre: 16384 as a 16-bit sample.
const std::string quarterScale8(100, '\xC0');
// The level quarterScale8 mixes to at full gain, kept as a float so that tests can multiply it by
// a volume or pan factor.
constexpr float quarterScale = 16384.0f;

// Owns the device, the primary buffer and the secondary buffers of one test. Its helpers hide the
// Lock and Unlock steps and hand back the mix as plain samples.
class MixerTest : public testing::Test {
protected:
    // The host is reset before the device is created. The stereo format is set last because it
    // goes through the primary buffer, which must exist by then.
    void SetUp() override {
        host::ResetHeadless();
        ASSERT_EQ(CreateSoundDevice(&device), Ok);
        BufferDesc primaryDesc;
        primaryDesc.flags = DSBCAPS_PRIMARYBUFFER;
        ASSERT_EQ(device->CreateSoundBuffer(primaryDesc, &primary), Ok);
        UseDeviceFormat(2, 44100, 16);
    }

    // Secondary buffers go first, then the primary, then the device that made them. Tests
    // therefore must not release what Make returned, or it would be released twice.
    void TearDown() override {
        for (SoundBuffer* buffer : buffers) buffer->Release();
        primary->Release();
        device->Release();
    }

    // The format of the primary buffer is the format of the mix, so this also decides how many
    // samples Mix returns for each frame. A failed ASSERT here leaves only this helper, and the
    // calling test runs on.
    void UseDeviceFormat(uint16_t channels, uint32_t rate, uint16_t bits) {
        ASSERT_EQ(primary->SetFormat(Pcm(channels, rate, bits)), Ok);
    }

    // A 100-sample mono ramp (first, first + step, ...) in a 44100 Hz mono device.
    SoundBuffer* MonoRamp(int first, int step) {
        // With a mono device at the ramp's own rate, output sample i is simply source frame i. For
        // MonoRamp(1, 1) that means a heard value of 31 comes from frame 30. The stereo format
        // from SetUp is replaced for the rest of the test.
        std::vector<int16_t> ramp(100);
        for (int i = 0; i < 100; ++i) ramp[i] = static_cast<int16_t>(first + i * step);
        UseDeviceFormat(1, 44100, 16);
        return Make(Pcm(1, 44100, 16), Samples16(ramp));
    }

    // Creates a buffer just large enough for the bytes, fills it and leaves it stopped. The flags
    // decide which controls the test may use later. EXPECT stands here instead of ASSERT because
    // ASSERT can only be used in functions that return void; on failure the result is null.
    SoundBuffer* Make(const WaveFormat& format, const std::string& bytes, uint32_t flags = 0) {
        BufferDesc desc;
        desc.flags = flags;
        desc.bufferBytes = static_cast<uint32_t>(bytes.size());
        // Only the address is stored, so the format must live until CreateSoundBuffer returns. A
        // temporary Pcm(...) in the caller's argument list does, as it lasts to the end of the
        // full expression.
        desc.format = &format;
        SoundBuffer* buffer = nullptr;
        EXPECT_EQ(device->CreateSoundBuffer(desc, &buffer), Ok);
        if (buffer == nullptr) return nullptr;
        buffers.push_back(buffer);
        Write(buffer, bytes);
        return buffer;
    }

    // Replaces the whole content, so the bytes must match the buffer's size exactly; a shorter
    // string fails on the size check before anything is copied. It is also used on a buffer that
    // has already played.
    static void Write(SoundBuffer* buffer, const std::string& bytes) {
        void* part = nullptr;
        uint32_t size = 0;
        // With DSBLOCK_ENTIREBUFFER the offset and size of 0 don't limit the range, and no second
        // part is needed because nothing wraps.
        ASSERT_EQ(buffer->Lock(0, 0, &part, &size, nullptr, nullptr, DSBLOCK_ENTIREBUFFER), Ok);
        ASSERT_EQ(size, bytes.size());
        std::memcpy(part, bytes.data(), size);
        ASSERT_EQ(buffer->Unlock(part, size, nullptr, 0), Ok);
    }

    // Gives the play position in bytes, not frames: 30 frames of 16-bit mono read as 60. The start
    // value is not 0, so a call that wrote nothing can't pass for a buffer at its start.
    static uint32_t Position(SoundBuffer* buffer) {
        uint32_t position = 12345;
        EXPECT_EQ(buffer->GetCurrentPosition(&position, nullptr), Ok);
        return position;
    }

    // Advances the playing voices by this many device frames and returns the samples interleaved,
    // so a stereo device gives twice as many samples as frames. Calling it just to move time on is
    // fine; the result may be dropped.
    static std::vector<int16_t> Mix(uint32_t frames) {
        std::vector<int16_t> out;
        MixFrames(frames, &out);
        return out;
    }

    SoundDevice* device = nullptr;
    SoundBuffer* primary = nullptr;
    // What TearDown releases. A test that gets a buffer by any way other than Make, such as
    // DuplicateSoundBuffer, has to push it here itself.
    std::vector<SoundBuffer*> buffers;
};

TEST_F(MixerTest, Mono8BitAt22050FillsBothChannelsOfA44100StereoDeviceUntilItsEnd) {
    SoundBuffer* buffer = Make(Pcm(1, 22050, 8), quarterScale8);
    ASSERT_EQ(buffer->Play(0, 0, 0), Ok);

    // At 22050 Hz each device frame moves half a source frame, so 150 frames use 75 source frames,
    // which are 75 bytes in 8-bit mono. Two channels make 300 samples.
    const std::vector<int16_t> first = Mix(150);
    ASSERT_EQ(first.size(), 300u);
    for (int16_t sample : first) EXPECT_EQ(sample, 16384);
    EXPECT_EQ(Position(buffer), 75u);
    EXPECT_TRUE(buffer->IsPlaying());

    // 100 source frames are 200 device frames; then it stops at position 0.
    const std::vector<int16_t> rest = Mix(100);
    // The 50 frames still to play fill the first 100 samples. The last of them lies between source
    // frame 99 and its end, and stays at full level because a voice that doesn't loop interpolates
    // its last frame with itself.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(rest[i], 16384) << i;
    for (int i = 100; i < 200; ++i) EXPECT_EQ(rest[i], 0) << i;
    EXPECT_FALSE(buffer->IsPlaying());
    EXPECT_EQ(Position(buffer), 0u);
}

TEST_F(MixerTest, ResamplesByLinearInterpolation) {
    // The bytes stand for 0, 16384, 0, 0. At half a source frame per device frame, the odd outputs
    // fall midway between neighbours, hence 8192 on the way up and again on the way down.
    SoundBuffer* buffer = Make(Pcm(1, 22050, 8), std::string("\x80\xC0\x80\x80", 4));
    buffer->Play(0, 0, 0);
    const std::vector<int16_t> out = Mix(6);
    const int16_t expectedLeft[] = {0, 8192, 16384, 8192, 0, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(out[2 * i], expectedLeft[i]) << i;
}

TEST_F(MixerTest, The8BitPrimaryFormatStillMixesAndSends16BitSamples) {
    UseDeviceFormat(2, 44100, 8);
    EXPECT_EQ(DeviceFormat().bitsPerSample, 8);
    // 1001 is no multiple of 256, so a mix cut down to 8 bits could not return it. Each mono
    // sample appears twice, once for each channel.
    SoundBuffer* buffer = Make(Pcm(1, 44100, 16), Samples16({1001, 1001, 1001, 1001}));
    buffer->Play(0, 0, 0);
    const std::vector<int16_t> out = Mix(2);
    EXPECT_EQ(out, (std::vector<int16_t>{1001, 1001, 1001, 1001}));
}

TEST_F(MixerTest, SixteenBitStereoAtTheDeviceRateComesOutUnchanged) {
    // Both ends of the 16-bit range are included: a single voice at full scale has to pass
    // untouched, without rounding or limiting.
    const std::vector<int16_t> samples = {-32768, 32767, 12345, -4321, 7, -7, 0, 100};
    SoundBuffer* buffer = Make(Pcm(2, 44100, 16), Samples16(samples));
    buffer->Play(0, 0, 0);
    EXPECT_EQ(Mix(4), samples);
}

// A voice played through several blocks of the mix, against the mix's own
// definition worked out frame by frame: linear interpolation between
// neighbouring frames (after the last comes the first when looping, else the
// last again), times the channel's gain, rounded to the nearest sample.
struct SteppingCase {
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters and digits.
    const char* name;
    uint16_t bits;
    uint16_t channels;
    uint32_t rate;
    bool looping;
    uint32_t frequencyLater;  // set half-way through, 0 for none
};

class MixerSteppingTest : public MixerTest, public testing::WithParamInterface<SteppingCase> {};

// Builds the expected output with its own small model of a voice and compares it with the real
// mix. The model runs beside the mixer block by block, so a position lost or rounded at a block
// border shows as a wrong sample in the next block.
TEST_P(MixerSteppingTest, EveryFrameIsTheInterpolatedSampleTimesItsGain) {
    const SteppingCase& c = GetParam();
    // Both 301 frames at the device rate and 602 at half of it end inside the 1024-frame block, so
    // the wrap or the stop happens in mid-block.
    constexpr uint32_t SourceFrames = 301;
    constexpr int32_t Pan = -700;  // the right channel lower
    // The values jump about between -3000 and 3000, so a neighbouring frame taken by mistake is
    // unlikely to match. Sample 1, for example, is 7919 % 6001 - 3000 = -1082.
    std::vector<int> source(SourceFrames * c.channels);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<int>((i * 7919) % 6001) - 3000;
    std::string bytes;
    for (int value : source) {
        // Eight-bit samples are unsigned around 128. Division drops the remainder towards zero:
        // -1082 / 256 is -4, stored as 124.
        if (c.bits == 8) bytes += static_cast<char>(128 + value / 256);
        else bytes += Samples16({static_cast<int16_t>(value)});
    }
    // Reads a sample back as the mixer sees it, with the 8-bit loss included: the stored 124
    // counts as -4 * 256 = -1024, not as the -1082 it came from.
    const auto sampleAt = [&](uint32_t frame, int channel) {
        const int value = source[frame * c.channels + channel];
        return c.bits == 8 ? (value / 256) * 256.0f : static_cast<float>(value);
    };
    SoundBuffer* buffer =
        Make(Pcm(c.channels, c.rate, c.bits), bytes, DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY);
    ASSERT_EQ(buffer->SetPan(Pan), Ok);
    ASSERT_EQ(buffer->Play(0, 0, c.looping ? DSBPLAY_LOOPING : 0), Ok);

    // A negative pan leaves the left channel at 1 and lowers the right one: 10^(-700 / 2000) is
    // about 0.447.
    const float gains[2] = {1.0f, static_cast<float>(std::pow(10.0, Pan / 2000.0))};
    uint64_t position = 0;
    // Position and step are fixed-point numbers with the frame in the upper 32 bits and the
    // fraction in the lower 32. A rate of 22050 gives exactly half a frame; 96000 gives about 2.18
    // frames. The widening to 64 bits must come before the shift, or the rate would be lost.
    uint64_t step = (uint64_t{c.rate} << 32) / 44100;
    bool playing = true;
    std::vector<int16_t> expected;
    std::vector<int16_t> mixed;
    // Uneven sizes put the block borders at odd places in the source, including blocks of one and
    // two frames. Together they make 2108 frames.
    const uint32_t blocks[] = {1, 7, 191, 1024, 33, 250, 600, 2};
    for (size_t b = 0; b < std::size(blocks); ++b) {
        // The change comes after four blocks, or 1223 frames. At half rate the looping voice is
        // then at 611.5 frames, which wraps to 9.5. Only the step changes, so the fraction of one
        // half must survive in both the mixer and the model.
        if (b == std::size(blocks) / 2 && c.frequencyLater != 0) {
            ASSERT_EQ(buffer->SetFrequency(c.frequencyLater), Ok);
            step = (uint64_t{c.frequencyLater} << 32) / 44100;
        }
        const std::vector<int16_t> block = Mix(blocks[b]);
        mixed.insert(mixed.end(), block.begin(), block.end());
        for (uint32_t i = 0; i < blocks[b]; ++i) {
            const auto frame = static_cast<uint32_t>(position >> 32);
            // The neighbour is chosen at the last frame, 300: frame 0 when looping, otherwise
            // frame 300 itself, so no read goes past the source.
            const uint32_t next = frame + 1 < SourceFrames ? frame + 1 : (c.looping ? 0 : frame);
            const float fraction =
                static_cast<float>(static_cast<uint32_t>(position)) / 4294967296.0f;
            for (int channel = 0; channel < 2; ++channel) {
                // A mono source feeds both output channels from its only channel.
                const int from = c.channels == 2 ? channel : 0;
                const float here = sampleAt(frame, from);
                const float value = here + (sampleAt(next, from) - here) * fraction;
                // After the end the model still reads frame 0 but puts out silence, which keeps
                // both sides equally long.
                expected.push_back(
                    playing ? static_cast<int16_t>(std::lrint(value * gains[channel])) : 0);
            }
            if (!playing) continue;
            position += step;
            // The remainder keeps the part by which a step went past the end; setting the position
            // to 0 when looping would shift the voice at rates that don't land on the border
            // exactly. A voice that doesn't loop stops and goes back to 0.
            if (position >= uint64_t{SourceFrames} << 32) {
                if (c.looping) position %= uint64_t{SourceFrames} << 32;
                else playing = false, position = 0;
            }
        }
    }
    ASSERT_EQ(mixed.size(), expected.size());
    // ASSERT ends the test at the first wrong sample, as one slip in the position would otherwise
    // report thousands of them.
    for (size_t i = 0; i < mixed.size(); ++i) ASSERT_EQ(mixed[i], expected[i]) << "sample " << i;
    EXPECT_EQ(buffer->IsPlaying(), playing);
}

// The cases cover steps of exactly one frame, exactly half a frame, an uneven fraction and more
// than two frames, so both whole and fractional stepping are used.
INSTANTIATE_TEST_SUITE_P(
    Formats, MixerSteppingTest,
    testing::Values(SteppingCase{"Mono16AtTheDeviceRate", 16, 1, 44100, false, 0},
                    SteppingCase{"Stereo16AtTheDeviceRateLooping", 16, 2, 44100, true, 0},
                    SteppingCase{"Mono8AtTheDeviceRateLooping", 8, 1, 44100, true, 0},
                    SteppingCase{"Stereo8AtTheDeviceRate", 8, 2, 44100, false, 0},
                    SteppingCase{"Mono16AtHalfTheRate", 16, 1, 22050, false, 0},
                    SteppingCase{"Stereo16At30000Looping", 16, 2, 30000, true, 0},
                    SteppingCase{"Mono16FasterThanTheDeviceLooping", 16, 1, 96000, true, 0},
                    // Half-way through on whole steps from the middle of a frame.
                    SteppingCase{"Mono16HalfRateThenTheDeviceRateLooping", 16, 1, 22050, true,
                                 44100}),
    [](const testing::TestParamInfo<SteppingCase>& param) { return param.param.name; });

// Volume and pan are in hundredths of a decibel. A volume of 0 is full level, and a pan of 0
// leaves both channels alone.
struct LevelCase {
    int32_t volume;
    int32_t pan;
    float left;  // factors on the full level
    float right;
};

class MixerLevelTest : public MixerTest, public testing::WithParamInterface<LevelCase> {};

TEST_P(MixerLevelTest, VolumeAndPanScaleTheChannelsByTenToTheHundredthsOverTwoThousand) {
    const LevelCase& level = GetParam();
    SoundBuffer* buffer =
        Make(Pcm(1, 22050, 8), quarterScale8, DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN);
    ASSERT_EQ(buffer->SetVolume(level.volume), Ok);
    ASSERT_EQ(buffer->SetPan(level.pan), Ok);
    buffer->Play(0, 0, 0);
    const std::vector<int16_t> out = Mix(4);
    // The source is constant, so the first frame already shows the final level. A volume of -600
    // gives 16384 * 0.501, about 8211; the tolerance of 1 leaves room for rounding.
    EXPECT_NEAR(out[0], quarterScale * level.left, 1.0);
    EXPECT_NEAR(out[1], quarterScale * level.right, 1.0);
}

const float minus6dB = static_cast<float>(std::pow(10.0, -0.3));

// Pan lowers only the channel on the far side and never raises the near one. In the last case both
// controls multiply: the left channel gets 0.501 * 0.1, about 0.05.
INSTANTIATE_TEST_SUITE_P(Levels, MixerLevelTest,
                         testing::Values(LevelCase{0, 0, 1.0f, 1.0f},
                                         LevelCase{-600, 0, minus6dB, minus6dB},
                                         LevelCase{-2000, 0, 0.1f, 0.1f},
                                         LevelCase{0, -600, 1.0f, minus6dB},
                                         LevelCase{0, 600, minus6dB, 1.0f},
                                         LevelCase{-600, 2000, minus6dB * 0.1f, minus6dB}));

TEST_F(MixerTest, ControlsNeedTheirCapabilityAndAValidValue) {
    // Without the matching flag even a value in range is refused, so these values are all ones a
    // controlled buffer could take.
    SoundBuffer* plain = Make(Pcm(1, 22050, 8), quarterScale8);
    EXPECT_TRUE(Failed(plain->SetVolume(-600)));
    EXPECT_TRUE(Failed(plain->SetPan(100)));
    EXPECT_TRUE(Failed(plain->SetFrequency(11025)));
    SoundBuffer* controlled = Make(Pcm(1, 22050, 8), quarterScale8,
                                   DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY);
    EXPECT_TRUE(Failed(controlled->SetVolume(1)));
    EXPECT_TRUE(Failed(controlled->SetVolume(-10001)));
    EXPECT_TRUE(Failed(controlled->SetPan(10001)));
    EXPECT_TRUE(Failed(controlled->SetFrequency(99)));
    // Zero lies below the refused 99 but is accepted, because it stands for the buffer's own rate.
    EXPECT_EQ(controlled->SetFrequency(0), Ok);
}

TEST_F(MixerTest, LoopingWrapsToTheStartAndGoesOn) {
    SoundBuffer* buffer = MonoRamp(0, 100);
    buffer->Play(0, 0, DSBPLAY_LOOPING);
    // Output 100 is frame 0 again, and output 249 is frame 49 with the value 4900. The position
    // ends at frame 50, two bytes each.
    const std::vector<int16_t> out = Mix(250);
    EXPECT_EQ(out[100], 0);
    EXPECT_EQ(out[249], 4900);
    EXPECT_TRUE(buffer->IsPlaying());
    EXPECT_EQ(Position(buffer), 50u * 2);
}

TEST_F(MixerTest, StopKeepsThePositionAndPlayGoesOnFromIt) {
    SoundBuffer* buffer = MonoRamp(1, 1);
    buffer->Play(0, 0, 0);
    Mix(30);
    ASSERT_EQ(buffer->Stop(), Ok);
    EXPECT_EQ(Position(buffer), 60u);
    // A stopped buffer adds silence and does not move, so the next Play begins with frame 30,
    // whose value is 31. This differs from running to the end, which puts the position back to 0.
    EXPECT_EQ(Mix(10), std::vector<int16_t>(10, 0));
    EXPECT_EQ(Position(buffer), 60u);
    buffer->Play(0, 0, 0);
    EXPECT_EQ(Mix(1)[0], 31);
}

TEST_F(MixerTest, FrequencyChangesTheRateAndZeroMeansTheBuffersOwn) {
    UseDeviceFormat(1, 44100, 16);
    SoundBuffer* buffer =
        Make(Pcm(1, 44100, 16), Samples16(std::vector<int16_t>(1000, 1)), DSBCAPS_CTRLFREQUENCY);
    // Twice the device rate reads two source frames for each output frame: 10 frames move it by
    // 20. Back at its own rate, the next 10 frames add just 10, and the position carries on from
    // where it was.
    ASSERT_EQ(buffer->SetFrequency(88200), Ok);
    buffer->Play(0, 0, 0);
    Mix(10);
    EXPECT_EQ(Position(buffer), 20u * 2);
    ASSERT_EQ(buffer->SetFrequency(0), Ok);
    Mix(10);
    EXPECT_EQ(Position(buffer), 30u * 2);
}

TEST_F(MixerTest, DuplicatesShareTheSamplesAndStartWithTheOriginalsControls) {
    SoundBuffer* original = Make(Pcm(1, 22050, 8), quarterScale8, DSBCAPS_CTRLVOLUME);
    ASSERT_EQ(original->SetVolume(-600), Ok);
    original->Play(0, 0, 0);
    Mix(10);
    SoundBuffer* duplicate = nullptr;
    ASSERT_EQ(device->DuplicateSoundBuffer(original, &duplicate), Ok);
    buffers.push_back(duplicate);
    // The original has moved on by now, but the duplicate takes over neither its position nor its
    // playing state.
    EXPECT_EQ(Position(duplicate), 0u);
    EXPECT_FALSE(duplicate->IsPlaying());
    // Stopped so that only the duplicate is heard; otherwise both voices would add up in the
    // sample checked below.
    original->Stop();

    // Writing through the original changes what the duplicate plays.
    Write(original, std::string(100, '\x40'));
    duplicate->Play(0, 0, 0);
    // The byte 0x40 is 64 below the centre, or -16384. With the inherited volume of -600 it
    // becomes about -8211, which proves both the shared samples and the copied control.
    EXPECT_NEAR(Mix(1)[0], -quarterScale * minus6dB, 1.0);
}

TEST_F(MixerTest, DuplicatesStartWithTheOriginalsPanAndFrequency) {
    const uint32_t controls = DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY;
    SoundBuffer* original = Make(Pcm(1, 22050, 8), std::string(1000, '\xC0'), controls);
    ASSERT_EQ(original->SetPan(-600), Ok);
    ASSERT_EQ(original->SetFrequency(44100), Ok);
    SoundBuffer* duplicate = nullptr;
    ASSERT_EQ(device->DuplicateSoundBuffer(original, &duplicate), Ok);
    buffers.push_back(duplicate);
    ASSERT_EQ(duplicate->SetVolume(0), Ok);  // a new volume keeps the inherited pan
    // The original never plays here, so the output and its levels come from the duplicate alone.
    duplicate->Play(0, 0, 0);
    const std::vector<int16_t> out = Mix(10);
    EXPECT_NEAR(out[0], quarterScale, 1.0);
    EXPECT_NEAR(out[1], quarterScale * minus6dB, 1.0);
    EXPECT_EQ(Position(duplicate), 10u);  // at the original's 44100 Hz, not its own 22050
}

// Play on a buffer that is playing goes on from where it is, with the new flags.
TEST_F(MixerTest, PlayOnAPlayingBufferGoesOnWithTheNewFlags) {
    SoundBuffer* buffer = MonoRamp(1, 1);
    buffer->Play(0, 0, 0);
    Mix(30);
    buffer->Play(0, 0, DSBPLAY_LOOPING);
    // Frames 30 to 99 fill out[0] to out[69], and after the wrap the block ends at frame 30 again.
    // That is why the third Play also starts with the value 31.
    std::vector<int16_t> out = Mix(100);
    EXPECT_EQ(out[0], 31);
    EXPECT_EQ(out[70], 1);  // wrapped: it loops now
    EXPECT_TRUE(buffer->IsPlaying());

    buffer->Play(0, 0, 0);  // and now it plays to the end once more and stops
    out = Mix(100);
    EXPECT_EQ(out[0], 31);
    EXPECT_EQ(out[69], 100);
    EXPECT_EQ(out[70], 0);
    EXPECT_FALSE(buffer->IsPlaying());
    EXPECT_EQ(Position(buffer), 0u);
}

// A sum past full scale is held just below it (0.5 dB down), the next peaks too while
// the gain comes back; once it is back, a quiet mix is exact again.
TEST_F(MixerTest, ManyVoicesAreHeldJustBelowFullScaleAndTheGainComesBack) {
    // Eight samples are four stereo frames, enough for these voices still to be playing when the
    // low ones join after one frame.
    const std::string high = Samples16(std::vector<int16_t>(8, 30000));
    const std::string low = Samples16(std::vector<int16_t>(8, -30000));
    for (int i = 0; i < 2; ++i) Make(Pcm(2, 44100, 16), high)->Play(0, 0, 0);
    // The two voices add up to 60000. A drop of 0.5 dB is a factor of about 0.944, and 32767 times
    // that is about 30934.
    EXPECT_EQ(Mix(1), (std::vector<int16_t>{30934, 30934}));
    // Two high voices and four low ones sum to -60000, so the same ceiling is checked on the
    // negative side.
    for (int i = 0; i < 4; ++i) Make(Pcm(2, 44100, 16), low)->Play(0, 0, 0);
    EXPECT_EQ(Mix(1), (std::vector<int16_t>{-30934, -30934}));
    Mix(44100 * 2);  // the voices end; two seconds of silence
    // The values 32767 and -32768 lie beyond the ceiling of 30934 yet must come out exact: the
    // hold begins only when a sum passes full scale, not when it passes the ceiling.
    const std::vector<int16_t> quiet = {1000, -1000, 32767, -32768};
    Make(Pcm(2, 44100, 16), Samples16(quiet))->Play(0, 0, 0);
    EXPECT_EQ(Mix(2), quiet);
}

// Wherever in a block a sum goes past full scale, that frame is held at the ceiling.
TEST_F(MixerTest, APeakAnywhereInABlockIsHeldJustBelowFullScale) {
    // The positions include the first and last frame of the 1024-frame block as well as some
    // between them. Two equal voices make the quiet sum 200 and the peak 40000.
    for (const int peakAt : {0, 3, 6, 517, 1023}) {
        SCOPED_TRACE(peakAt);
        std::vector<int16_t> samples(2 * 1024, 100);
        samples[2 * peakAt + 1] = 20000;  // the right channel
        for (int i = 0; i < 2; ++i) Make(Pcm(2, 44100, 16), Samples16(samples))->Play(0, 0, 0);
        const std::vector<int16_t> out = Mix(1024);
        EXPECT_EQ(out[2 * peakAt + 1], 30934);
        // This is the right channel one frame before the peak. It must still be 200, so the gain
        // may not drop ahead of the peak. Frame 0 has no frame before it.
        if (peakAt > 0) {
            EXPECT_EQ(out[2 * peakAt - 1], 200);
        }
        // Without this wait the lowered gain would carry into the next round, where the quiet
        // samples are expected at exactly 200.
        Mix(44100 * 2);  // the gain back at 1
    }
}

TEST_F(MixerTest, AMonoDeviceGetsTheAverageOfAStereoBuffer) {
    UseDeviceFormat(1, 44100, 16);
    // One stereo frame becomes one mono sample: (1000 + 3000) / 2 = 2000. A plain sum would give
    // 4000.
    Make(Pcm(2, 44100, 16), Samples16({1000, 3000}))->Play(0, 0, 0);
    EXPECT_EQ(Mix(1), std::vector<int16_t>{2000});
}

TEST_F(MixerTest, LockWrapsIntoASecondPartOrTakesTheEntireBuffer) {
    SoundBuffer* buffer = Make(Pcm(1, 22050, 8), quarterScale8);
    void* base = nullptr;
    uint32_t size = 0;
    ASSERT_EQ(buffer->Lock(0, 0, &base, &size, nullptr, nullptr, DSBLOCK_ENTIREBUFFER), Ok);
    EXPECT_EQ(size, 100u);

    void* part1 = nullptr;
    void* part2 = nullptr;
    uint32_t bytes1 = 0;
    uint32_t bytes2 = 0;
    // Bytes 90 to 109 run past the end of 100, so the first part holds the last 10 bytes and the
    // second holds 10 from the start of the buffer.
    ASSERT_EQ(buffer->Lock(90, 20, &part1, &bytes1, &part2, &bytes2, 0), Ok);
    EXPECT_EQ(part1, static_cast<uint8_t*>(base) + 90);
    EXPECT_EQ(bytes1, 10u);
    EXPECT_EQ(part2, base);
    EXPECT_EQ(bytes2, 10u);
    EXPECT_EQ(buffer->Unlock(part1, bytes1, part2, bytes2), Ok);

    // This range fits without wrapping. The second part's pointer and size still hold values from
    // the lock before, so the call has to clear them.
    ASSERT_EQ(buffer->Lock(10, 20, &part1, &bytes1, &part2, &bytes2, 0), Ok);
    EXPECT_EQ(part2, nullptr);
    EXPECT_EQ(bytes2, 0u);

    // A wrapping range needs somewhere to report its second part. An offset equal to the size and
    // a length one byte over it are refused too, as is an Unlock whose part would reach byte 105.
    EXPECT_TRUE(Failed(buffer->Lock(90, 20, &part1, &bytes1, nullptr, nullptr, 0)));
    EXPECT_TRUE(Failed(buffer->Lock(100, 1, &part1, &bytes1, &part2, &bytes2, 0)));
    EXPECT_TRUE(Failed(buffer->Lock(0, 101, &part1, &bytes1, &part2, &bytes2, 0)));
    EXPECT_TRUE(Failed(buffer->Unlock(static_cast<uint8_t*>(base) + 95, 10, nullptr, 0)));
}

TEST_F(MixerTest, GetCapsReportsFlagsAndSizeForARecordOfTheRightSize) {
    SoundBuffer* buffer = Make(Pcm(1, 22050, 8), quarterScale8, DSBCAPS_CTRLVOLUME);
    // A fresh BufferCaps already carries the right size, which is why the first call succeeds
    // without setting it.
    BufferCaps caps;
    ASSERT_EQ(buffer->GetCaps(&caps), Ok);
    EXPECT_EQ(caps.flags, DSBCAPS_CTRLVOLUME);
    EXPECT_EQ(caps.bufferBytes, 100u);
    caps.size = 0;
    EXPECT_TRUE(Failed(buffer->GetCaps(&caps)));
}

TEST_F(MixerTest, RefusesFormatsAndSizesItCannotPlay) {
    WaveFormat wrongBlockAlign = Pcm(2, 22050, 16);
    // Two channels of 16 bits need 4 bytes for a frame, so 2 contradicts the other fields.
    wrongBlockAlign.blockAlign = 2;
    WaveFormat floatFormat = Pcm(1, 22050, 32);
    floatFormat.formatTag = 3;
    const WaveFormat refused[] = {Pcm(1, 22050, 24), Pcm(3, 22050, 16), Pcm(1, 50, 8),
                                  wrongBlockAlign, floatFormat};
    for (const WaveFormat& format : refused) {
        BufferDesc desc;
        desc.bufferBytes = 1024;
        desc.format = &format;
        SoundBuffer* buffer = nullptr;
        EXPECT_TRUE(Failed(device->CreateSoundBuffer(desc, &buffer)));
        // The primary buffer has to turn down the same formats, or the device would mix in a
        // format that its sound buffers can't have.
        EXPECT_TRUE(Failed(primary->SetFormat(format)));
    }
    const WaveFormat good = Pcm(1, 22050, 8);
    // The format is one that plays elsewhere in these tests, so only the size can cause the
    // refusal: empty, very small or 256 MiB.
    for (uint32_t size : {0u, 3u, 0x10000000u}) {
        BufferDesc desc;
        desc.bufferBytes = size;
        desc.format = &good;
        SoundBuffer* buffer = nullptr;
        EXPECT_TRUE(Failed(device->CreateSoundBuffer(desc, &buffer))) << size;
    }
}

TEST_F(MixerTest, InjectedFaultsComeBackFromTheCallsTheyName) {
    SoundBuffer* buffer = Make(Pcm(1, 22050, 8), quarterScale8);
    // A fault is set for one named call and comes back as that call's own result. A failed Play
    // must leave the buffer stopped, and a failed duplication must leave the pointer null, so
    // there is nothing to release.
    FailNext(Op::PlaySoundBuffer, ErrBufferLost);
    EXPECT_EQ(buffer->Play(0, 0, 0), ErrBufferLost);
    EXPECT_FALSE(buffer->IsPlaying());
    FailNext(Op::LockSoundBuffer, ErrBufferLost);
    void* part = nullptr;
    uint32_t size = 0;
    EXPECT_EQ(buffer->Lock(0, 0, &part, &size, nullptr, nullptr, DSBLOCK_ENTIREBUFFER),
              ErrBufferLost);
    FailNext(Op::DuplicateSoundBuffer, ErrOutOfMemory);
    SoundBuffer* duplicate = nullptr;
    EXPECT_EQ(device->DuplicateSoundBuffer(buffer, &duplicate), ErrOutOfMemory);
    EXPECT_EQ(duplicate, nullptr);
}

}  // namespace

// The master level glides: a full swing takes 5 ms, 220.5 frames at 44100.
constexpr uint32_t rampFrames = 221;

// The share is squared: 50 percent gives 0.25 * 20000 = 5000, and 10 percent gives 0.01 * 20000 =
// 200. Values outside 0 to 100 act like the nearest limit. The buffer loops because the six glides
// take far more than its 100 frames.
TEST_F(MixerTest, TheMasterVolumeScalesTheWholeMixByTheSquareOfItsShare) {
    UseDeviceFormat(1, 44100, 16);
    SoundBuffer* buffer = Make(Pcm(1, 44100, 16), Samples16(std::vector<int16_t>(100, 20000)));
    buffer->Play(0, 0, DSBPLAY_LOOPING);
    const struct {
        int percent;
        int16_t sample;
    } cases[] = {{100, 20000}, {50, 5000}, {10, 200}, {0, 0}, {-5, 0}, {140, 20000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        SetMasterVolume(c.percent);
        // Only the last sample is compared, since the earlier ones may still be on the way from
        // the previous level.
        EXPECT_EQ(Mix(rampFrames).back(), c.sample);
    }
}

TEST_F(MixerTest, PausedSoundFadesOutThenIsSilentAndGoesOnWhereItWas) {
    UseDeviceFormat(1, 44100, 16);
    std::vector<int16_t> ramp(1000);  // sample i is i + 1
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<int16_t>(i + 1);
    SoundBuffer* buffer = Make(Pcm(1, 44100, 16), Samples16(ramp));
    buffer->Play(0, 0, 0);
    Mix(30);
    PauseSound(true);
    const std::vector<int16_t> fade = Mix(rampFrames);
    EXPECT_GT(fade.front(), 0);
    EXPECT_EQ(fade.back(), 0);
    // The voice may move on during the fade, by at most the 221 frames mixed. The exact stopping
    // place is read here instead of being assumed, and the checks below build on it.
    const uint32_t stoppedAt = Position(buffer);
    EXPECT_LE(stoppedAt, (30 + rampFrames) * 2);
    EXPECT_EQ(Mix(2000), std::vector<int16_t>(2000, 0));  // longer than the sound itself
    EXPECT_TRUE(buffer->IsPlaying());
    EXPECT_EQ(Position(buffer), stoppedAt);
    PauseSound(false);
    const std::vector<int16_t> back = Mix(rampFrames);
    EXPECT_LT(back.front(), 10);  // faded in from silence
    // The position in bytes halves to a frame number. After 221 more frames the last one heard is
    // stoppedAt / 2 + 220, and its value is one higher.
    EXPECT_EQ(back.back(), static_cast<int16_t>(stoppedAt / 2 + rampFrames));
}

// The largest step from one sample to the next in the left channel of
// stereo `samples`, counted from `before` (the sample just before them).
int LargestStep(int16_t before, const std::vector<int16_t>& samples) {
    int largest = 0;
    for (size_t i = 0; i < samples.size(); i += 2) {
        largest = std::max(largest, std::abs(samples[i] - before));
        before = samples[i];
    }
    return largest;
}

// Pause, going on, mute, unmute and a change of volume each land on a tone at
// its peak; none may step further than the tone's own largest step.
TEST_F(MixerTest, NoChangeOfTheMasterLevelStepsFurtherThanTheSoundItself) {
    constexpr int period = 100;  // 441 Hz at 44100
    // One period in each channel, so the loop joins without a jump. Its steepest step, near zero,
    // is about 12000 * sin(3.6 degrees), or 754.
    std::vector<int16_t> tone(period * 2);
    for (int i = 0; i < period; ++i)
        tone[2 * i] = tone[2 * i + 1] = static_cast<int16_t>(
            std::lrint(12000.0 * std::sin(2.0 * std::numbers::pi * i / period)));
    SoundBuffer* loop = Make(Pcm(2, 44100, 16), Samples16(tone));
    loop->Play(0, 0, DSBPLAY_LOOPING);
    // The limit is measured from the mixed tone itself, so rounding in the mixer is part of it.
    // Passing heard[0] as the sample before makes the first step 0.
    std::vector<int16_t> heard = Mix(44100);
    const int ownStep = LargestStep(heard[0], heard);
    // The order matters: each entry starts from the level that the one before it left, so going on
    // needs the pause and unmuting needs the mute.
    const struct {
        const char* moment;
        void (*change)();
    } moments[] = {
        {"pause", [] { PauseSound(true); }},   {"go on", [] { PauseSound(false); }},
        {"mute", [] { SetMasterVolume(0); }},  {"unmute", [] { SetMasterVolume(100); }},
        {"down", [] { SetMasterVolume(90); }}, {"up", [] { SetMasterVolume(100); }},
    };
    for (const auto& m : moments) {
        SCOPED_TRACE(m.moment);
        // On to the tone's peak, a quarter period into its loop.
        const uint32_t phase = Position(loop) / 4 % period;
        // A 16-bit stereo frame has 4 bytes. From phase 10 this mixes 100 + 15 frames, so the next
        // frame is 25, the peak. The period added inside the brackets keeps the unsigned
        // difference from going below zero, and the one outside ensures there is a last sample to
        // compare with.
        heard = Mix(period + (period + period / 4 - phase) % period);
        m.change();
        // At 4410 frames, or 100 ms, the block is far longer than the 5 ms glide and so contains
        // all of it.
        const std::vector<int16_t> after = Mix(4410);
        // The second last element is the left channel's last sample, so the step across the moment
        // of change counts too.
        EXPECT_LE(LargestStep(heard[heard.size() - 2], after), ownStep);
        heard = after;
    }
}
