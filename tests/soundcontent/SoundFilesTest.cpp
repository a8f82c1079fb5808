// The generated sounds as the game's reader and stream pump meet them: the header, the length,
// the level, and loops whose end runs into their start without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/DataFileName.h"
#include "core/SoundFiles.h"

namespace {

struct Wave {
    int channels = 0;
    int rate = 0;
    std::vector<std::int16_t> samples;  // interleaved
    std::string problem;                // empty when the file is well formed

    int Frames() const { return channels ? static_cast<int>(samples.size()) / channels : 0; }
    double Seconds() const { return rate ? static_cast<double>(Frames()) / rate : 0.0; }
    int At(int frame, int channel) const {
        return samples[static_cast<size_t>(frame) * channels + channel];
    }
};

std::uint32_t Le(const std::vector<std::uint8_t>& b, size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | b[at + i];
    return value;
}

bool Tag(const std::vector<std::uint8_t>& b, size_t at, const char* tag) {
    return at + 4 <= b.size() && std::equal(tag, tag + 4, b.begin() + static_cast<long>(at));
}

// Reads the header bytes the way the game expects them: "fmt " first, 16-bit PCM, then "data",
// and nothing after the data, because the stream pump plays everything up to the end of the file.
// A game file name ("data\\laser.qnw") read from the generated data folder.
Wave Read(std::string_view gamePath) {
    const std::string name(DataFileName(gamePath));
    Wave wave;
    std::ifstream in(std::string(QN_DATA_DIR) + "/" + name, std::ios::binary);
    const std::vector<std::uint8_t> b{std::istreambuf_iterator<char>(in), {}};
    if (b.size() < 44 || !Tag(b, 0, "RIFF") || !Tag(b, 8, "WAVE")) {
        wave.problem = "not a RIFF WAVE file";
    } else if (Le(b, 4, 4) != b.size() - 8) {
        wave.problem = "RIFF size does not match the file";
    } else if (!Tag(b, 12, "fmt ") || Le(b, 16, 4) != 16) {
        wave.problem = "the first chunk is not a 16-byte format chunk";
    } else if (Le(b, 20, 2) != 1 || Le(b, 34, 2) != 16) {
        wave.problem = "not 16-bit PCM";
    } else if (!Tag(b, 36, "data") || Le(b, 40, 4) != b.size() - 44) {
        wave.problem = "the data chunk does not follow the format and run to the end of the file";
    } else {
        wave.channels = static_cast<int>(Le(b, 22, 2));
        wave.rate = static_cast<int>(Le(b, 24, 4));
        const std::uint32_t blockAlign = Le(b, 32, 2);
        if (blockAlign != 2u * wave.channels || Le(b, 28, 4) != blockAlign * wave.rate ||
            (b.size() - 44) % blockAlign != 0) {
            wave.problem = "block align or byte rate inconsistent";
        }
        for (size_t at = 44; at + 1 < b.size(); at += 2) {
            wave.samples.push_back(static_cast<std::int16_t>(Le(b, at, 2)));
        }
    }
    return wave;
}

double Peak(const Wave& wave) {
    int peak = 0;
    for (std::int16_t s : wave.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak / 32768.0;
}

// The typical size of one sample step: the larger of the mean step over the whole file and the
// RMS of the few steps either side of the loop point (a hum joins on a zero crossing, where it is
// steepest).
double TypicalStep(const Wave& wave, int channel) {
    double total = 0.0;
    for (int f = 1; f < wave.Frames(); ++f) {
        total += std::abs(wave.At(f, channel) - wave.At(f - 1, channel));
    }
    constexpr int kNear = 8;
    double near = 0.0;
    for (int f = 1; f <= kNear; ++f) {
        for (int step :
             {wave.At(f, channel) - wave.At(f - 1, channel),
              wave.At(wave.Frames() - f, channel) - wave.At(wave.Frames() - f - 1, channel)}) {
            near += static_cast<double>(step) * step;
        }
    }
    return std::max(total / (wave.Frames() - 1), std::sqrt(near / (2 * kNear)));
}

struct Expected {
    const char* path;
    int channels;
    double minSeconds;
    double maxSeconds;
};

// Effects are mono, music stereo; the music, the intro swell and the hum have the lengths the game
// plays them for.
const Expected kSounds[] = {
    {SoundPathOf(SoundLaser), 1, 0.05, 0.5},    {SoundPathOf(SoundShipHit), 1, 0.1, 1.0},
    {SoundPathOf(SoundExplosion), 1, 0.5, 3.0}, {SoundPathOf(SoundKamikaze), 1, 0.3, 2.0},
    {SoundPathOf(SoundBeep), 1, 0.05, 1.0},     {SoundPathOf(SoundJaegerShot), 1, 0.05, 0.6},
    {SoundPathOf(SoundEnemyShot), 1, 0.1, 1.0}, {SoundPathOf(SoundRocket), 1, 0.3, 2.5},
    {SoundPathOf(SoundMegaBomb), 1, 3.0, 8.0},  {SoundPathOf(SoundStart), 1, 1.7, 2.4},
    {SoundPathOf(SoundEngine), 1, 1.0, 2.0},    {SoundPathOf(SoundText), 1, 0.03, 0.4},
    {TitleMusicFile, 2, 60.0, 180.0},           {GameMusicFile, 2, 90.0, 180.0},
};

class SoundFile : public testing::TestWithParam<Expected> {};

TEST_P(SoundFile, HasTheFormatLengthAndLevelTheGameExpects) {
    const Expected& expected = GetParam();
    const Wave wave = Read(expected.path);
    ASSERT_EQ(wave.problem, "");
    EXPECT_EQ(wave.channels, expected.channels);
    EXPECT_EQ(wave.rate, 44100);
    EXPECT_GE(wave.Seconds(), expected.minSeconds);
    EXPECT_LE(wave.Seconds(), expected.maxSeconds);
    // Below full scale, so nothing clips, and loud enough to be heard (the hum is the quietest).
    EXPECT_LT(Peak(wave), 0.9);
    EXPECT_GT(Peak(wave), 0.1);
}

double RmsDb(const Wave& wave) {
    double sum = 0.0;
    for (std::int16_t s : wave.samples) sum += static_cast<double>(s) * s;
    return 10.0 * std::log10(sum / wave.samples.size() / (32768.0 * 32768.0));
}

// The title music plays at -6 dB, the game music at full volume: as the player hears them,
// the two are equally loud within 3 dB, and the effects leave the game music room.
TEST(Music, TitleAndGameTracksAreAsLoudAsEachOtherWhenPlayed) {
    const double title = RmsDb(Read("menuemusik.qnw")) - 6.0;
    const double game = RmsDb(Read("spielmusik.qnw"));
    EXPECT_NEAR(title, game, 3.0);
    EXPECT_LT(game, -16.0);
    EXPECT_GT(game, -24.0);
}

INSTANTIATE_TEST_SUITE_P(Generated, SoundFile, testing::ValuesIn(kSounds),
                         [](const testing::TestParamInfo<Expected>& instance) {
                             const std::string name(DataFileName(instance.param.path));
                             return name.substr(0, name.find('.'));
                         });

// The hum restarts as soon as it ends and the music streams round from its end to its start:
// the step from the last frame to the first must be one like its neighbours.
class LoopingSound : public testing::TestWithParam<const char*> {};

TEST_P(LoopingSound, RunsFromItsEndIntoItsStartWithoutAClick) {
    const Wave wave = Read(GetParam());
    ASSERT_EQ(wave.problem, "");
    for (int c = 0; c < wave.channels; ++c) {
        const int join = wave.At(0, c) - wave.At(wave.Frames() - 1, c);
        EXPECT_LE(std::abs(join), 3.0 * TypicalStep(wave, c))
            << "channel " << c << ": last " << wave.At(wave.Frames() - 1, c) << ", first "
            << wave.At(0, c);
    }
}

INSTANTIATE_TEST_SUITE_P(Generated, LoopingSound,
                         testing::Values(SoundPathOf(SoundEngine), TitleMusicFile, GameMusicFile));

// Music that changes: loudness over two-second windows never drops to silence and rises and falls.
TEST(Music, IsNeitherSilentNorMonotonous) {
    for (const char* name : {TitleMusicFile, GameMusicFile}) {
        const Wave wave = Read(name);
        ASSERT_EQ(wave.problem, "") << name;
        const int window = 2 * wave.rate;
        std::vector<double> levels;
        for (int start = 0; start + window <= wave.Frames(); start += window) {
            double sum = 0.0;
            for (int f = start; f < start + window; ++f) {
                sum += std::pow(wave.At(f, 0) / 32768.0, 2) + std::pow(wave.At(f, 1) / 32768.0, 2);
            }
            levels.push_back(std::sqrt(sum / (2.0 * window)));
        }
        ASSERT_FALSE(levels.empty()) << name;
        const auto [quietest, loudest] = std::minmax_element(levels.begin(), levels.end());
        EXPECT_GT(*quietest, 0.01) << name;
        EXPECT_GT(*loudest / *quietest, 1.2) << name;
        // Stereo: the two channels are not copies of each other.
        int differing = 0;
        for (int f = 0; f < wave.Frames(); f += 97) differing += wave.At(f, 0) != wave.At(f, 1);
        EXPECT_GT(differing, wave.Frames() / 97 / 2) << name;
    }
}

}  // namespace
