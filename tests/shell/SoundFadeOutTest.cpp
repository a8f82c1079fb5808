// A skipped intro ends its sound with a short fade, not a cut: no click.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Host.h"
#include "platform/Sound.h"
#include "shell/SoundFadeOut.h"
#include "sound/WaveBuilder.h"
#include "support/Scratch.h"

namespace {

// Plays a generated tone through the sound library, starts a fade partway through, and checks the
// mixed output as samples. The output before the fade sets the yardstick: the fade may not jump
// further between neighbouring samples than the tone itself did. After the fade's length the
// output has to be exactly zero, and the buffer has to stop by itself. The same run is repeated
// for several wave formats.
constexpr uint32_t Rate = 44100;
constexpr uint32_t FadeMilliseconds = 40;
// 44100 * 40 / 1000 = 1764 frames, which is 3528 samples in the stereo mix.
constexpr uint32_t FadeFrames = Rate * FadeMilliseconds / 1000;

// Half a second of a 1 kHz tone at half scale, in the buffer's own format.
std::string Tone(uint16_t channels, uint16_t bits) {
    std::string samples;
    for (uint32_t i = 0; i < Rate / 2; ++i) {
        const double value = 0.5 * std::sin(2 * M_PI * 1000.0 * i / Rate);
        for (uint16_t c = 0; c < channels; ++c) {
            // Eight-bit PCM is unsigned with silence at 0x80, so the tone's peak becomes 0x80 + 63
            // = 191; sixteen-bit PCM is signed around zero.
            if (bits == 8) samples += static_cast<char>(0x80 + static_cast<int>(value * 127));
            else
                samples +=
                    wavebuilder::Word(static_cast<uint16_t>(static_cast<int16_t>(value * 32767)));
        }
    }
    return wavebuilder::PcmWave(channels, Rate, bits, samples);
}

// The largest change between neighbouring samples of one channel.
int LargestStep(const std::vector<int16_t>& stereo, size_t from, size_t to) {
    int largest = 0;
    // Left and right alternate, so the previous sample of the same channel is two back; the first
    // comparison is between from + 2 and from.
    for (size_t i = from + 2; i < to; ++i)
        largest = std::max(largest, std::abs(stereo[i] - stereo[i - 2]));
    return largest;
}

struct Format {
    uint16_t channels, bits;
};

class SoundFadeOut : public testing::TestWithParam<Format> {};

TEST_P(SoundFadeOut, GoesSmoothlyToSilenceAndPlaysOutSilent) {
    platform::host::ResetHeadless();
    ASSERT_EQ(InitDirectSound(nullptr, 0, 0, 2, Rate, 16), SX_Ok);
    const Format format = GetParam();
    const std::string path =
        wavebuilder::WriteFile((FreshScratchFolder("sound-fade") / "tone.qnw").string(),
                               Tone(format.channels, format.bits));
    SoundStruct sound{};
    InitSoundStruct(&sound, nullptr, SoundKindStatic);
    ASSERT_EQ(LoadDirectSound(path.c_str(), &sound, 0), SX_Ok);
    ASSERT_EQ(PlayDirectSound(&sound, 0), SX_Ok);

    std::vector<int16_t> heard;
    platform::MixFrames(Rate / 10, &heard);
    FadeOutSound(sound, FadeMilliseconds);
    platform::MixFrames(Rate / 2, &heard);

    // The second mix adds Rate / 2 stereo frames, so Rate samples: 8820 + 44100 in all, and the
    // fade starts at 8820.
    const size_t fadeStart = heard.size() - Rate;  // the first sample mixed after the fade began
    const int toneStep = LargestStep(heard, fadeStart - 2 * FadeFrames, fadeStart);
    // Guards the next check: a silent or very faint tone would make the comparison meaningless.
    EXPECT_GT(toneStep, 1000);
    // Starting one frame early includes the step from the last sample before the fade to the first
    // one in it.
    EXPECT_LE(LargestStep(heard, fadeStart - 2, fadeStart + 2 * FadeFrames), toneStep)
        << "the fade clicks";
    for (size_t i = fadeStart + 2 * FadeFrames; i < heard.size(); ++i)
        ASSERT_EQ(heard[i], 0) << "heard after the fade, frame " << (i - fadeStart) / 2;
    // The tone lasts 22050 frames and 26460 have been mixed, so its end has passed.
    EXPECT_FALSE(sound.buffer->IsPlaying()) << "the sound plays to its end and stops";
    sound.buffer->Release();
}

INSTANTIATE_TEST_SUITE_P(Formats, SoundFadeOut,
                         testing::Values(Format{1, 8}, Format{2, 16}, Format{1, 16}),
                         [](const testing::TestParamInfo<Format>& instance) {
                             return std::to_string(instance.param.channels) + "Channels" +
                                    std::to_string(instance.param.bits) + "Bits";
                         });

}  // namespace
