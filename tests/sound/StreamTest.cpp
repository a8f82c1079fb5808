// Streams: a looping two-second buffer that the pump refills half by half.
// The device runs at the stream's rate, so a mixed frame is a played byte.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Faults.h"
#include "sound/SonorixFixture.h"
#include "sound/WaveBuilder.h"

using namespace wavebuilder;
using platform::Op;

namespace {

constexpr uint32_t Half = 8000;  // one second of 8-bit mono at 8000 Hz

// Sound bytes that tell every place apart from its neighbours and from silence.
std::string Pattern(size_t bytes) {
    std::string pattern(bytes, '\0');
    for (size_t i = 0; i < bytes; ++i) pattern[i] = static_cast<char>(1 + i % 251);
    return pattern;
}

class StreamTest : public SonorixTest {
protected:
    void SetUp() override {
        SonorixTest::SetUp();
        UseDevice(1, 8000, 16);
        const char* primerFile =
            WriteWave("primer.qnw", PcmWave(1, 8000, 8, std::string(16, '\x80')));
        ASSERT_EQ(LoadDirectSoundStream(primerFile, &primer, 0), SX_Ok);
        primer.buffer->Stop();
    }

    void TearDown() override {
        primer.buffer->Release();
        platform::RiffClose(primer.file);
        SonorixTest::TearDown();
    }

    // The pump's last position is shared by all streams; a pump on a stream
    // that stands at 0 sets it to 0.
    void ForgetLastPosition() { ASSERT_EQ(PlayDirectSoundStream(&primer), SX_Ok); }

    const char* Music(const std::string& samples, const std::string& after = "") {
        return WriteWave("music.qnw", Riff("WAVE", Chunk("fmt ", Format(1, 1, 8000, 8)) +
                                                       Chunk("data", samples) + after));
    }

    static std::string FirstHalf(const StreamStruct& stream) {
        return Contents(stream.buffer).substr(0, Half);
    }
    static std::string SecondHalf(const StreamStruct& stream) {
        return Contents(stream.buffer).substr(Half);
    }

    StreamStruct primer{};
};

// The buffer starts silent: unsigned 8-bit samples at their middle, 0x80.
const std::string silence(Half, '\x80');

TEST_F(StreamTest, LoadingStartsASilentLoopingBufferOfTwoSeconds) {
    StreamStruct& stream = streams[0];
    stream.control = CtrlPan;
    ASSERT_EQ(LoadDirectSoundStream(Music(Pattern(100)), &stream, platform::DSBCAPS_CTRLVOLUME),
              SX_Ok);
    EXPECT_EQ(stream.state, SoundStateLoaded);
    EXPECT_EQ(stream.control, CtrlPan);
    EXPECT_EQ(stream.halfSize, Half);
    EXPECT_EQ(Contents(stream.buffer), silence + silence);
    EXPECT_TRUE(stream.buffer->IsPlaying());
    platform::BufferCaps caps;
    ASSERT_EQ(stream.buffer->GetCaps(&caps), platform::Ok);
    EXPECT_EQ(caps.flags, 0x18008u | platform::DSBCAPS_CTRLVOLUME);
    EXPECT_EQ(platform::RiffSeek(stream.file, 0, 1),
              static_cast<int32_t>(stream.dataChunk.dataOffset));
    Mix(3 * Half);
    EXPECT_TRUE(stream.buffer->IsPlaying());
    EXPECT_EQ(Position(stream.buffer), Half);
}

TEST_F(StreamTest, LoadFailuresLeaveTheRecordEmpty) {
    StreamStruct& stream = streams[0];
    EXPECT_EQ(LoadDirectSoundStream("sound-tests\\no-music.qnw", &stream, 0), SX_OpenFileFailed);
    const char* floatFile =
        WriteWave("float.qnw", Riff("WAVE", Chunk("fmt ", Format(3, 1, 8000, 32, true)) +
                                                Chunk("data", std::string(64, '\0'))));
    EXPECT_EQ(LoadDirectSoundStream(floatFile, &stream, 0), SX_NotPcm);
    platform::FailNext(Op::CreateSoundBuffer, platform::ErrOutOfMemory);
    EXPECT_EQ(LoadDirectSoundStream(Music(Pattern(100)), &stream, 0), SX_CreateBufferFailed);
    EXPECT_EQ(stream.buffer, nullptr);
    EXPECT_EQ(stream.file, nullptr);
    EXPECT_EQ(stream.state, SoundStateEmpty);
}

TEST_F(StreamTest, ThePumpRefillsTheHalfThatIsNotPlayingAndLoopsAtTheEndOfTheData) {
    StreamStruct& stream = streams[0];
    const std::string music = Pattern(Half + 3000);
    ASSERT_EQ(LoadDirectSoundStream(Music(music), &stream, 0), SX_Ok);
    ForgetLastPosition();

    Mix(100);
    EXPECT_EQ(PlayDirectSoundStream(&stream), SX_Ok);
    EXPECT_EQ(Contents(stream.buffer), silence + silence);  // same half: nothing

    Mix(Half);  // play crossed into the second half
    EXPECT_EQ(PlayDirectSoundStream(&stream), SX_Ok);
    EXPECT_EQ(FirstHalf(stream), music.substr(0, Half));
    EXPECT_EQ(SecondHalf(stream), silence);

    Mix(100);
    EXPECT_EQ(PlayDirectSoundStream(&stream), SX_Ok);
    EXPECT_EQ(SecondHalf(stream), silence);

    Mix(Half - 200 + 100);  // wrapped to 100 in the first half
    ASSERT_EQ(Position(stream.buffer), 100u);
    EXPECT_EQ(PlayDirectSoundStream(&stream), SX_Ok);
    EXPECT_EQ(FirstHalf(stream), music.substr(0, Half));
    // The data ended after 3000 bytes; the half goes on from its start.
    EXPECT_EQ(SecondHalf(stream), music.substr(Half) + music.substr(0, Half - 3000));
}

// Pumped once a frame as the game does (25 ms, 200 bytes here), the stream
// plays its file over and over without a gap or a stray byte, from the moment
// the first refilled half comes round, two seconds after the start.
TEST_F(StreamTest, APumpedStreamPlaysItsFileSampleForSampleAcrossTheWraps) {
    StreamStruct& stream = streams[0];
    const std::string music = Pattern(Half + 3000);
    ASSERT_EQ(LoadDirectSoundStream(Music(music), &stream, 0), SX_Ok);
    ForgetLastPosition();
    std::vector<int16_t> heard;
    for (int frame = 0; frame < 8 * 40; ++frame) {
        const std::vector<int16_t> out = Mix(200);
        heard.insert(heard.end(), out.begin(), out.end());
        ASSERT_EQ(PlayDirectSoundStream(&stream), SX_Ok);
    }
    ASSERT_EQ(heard.size(), 8u * Half);
    for (size_t i = 2 * Half; i < heard.size(); ++i) {
        const auto byte = static_cast<uint8_t>(music[(i - 2 * Half) % music.size()]);
        ASSERT_EQ(heard[i], (byte - 128) * 256) << "frame " << i;
    }
}

TEST_F(StreamTest, DataShorterThanOneSecondIsReadOnceMoreAndChunksAfterItAreNotSound) {
    StreamStruct& stream = streams[0];
    const std::string music = Pattern(3000);
    ASSERT_EQ(LoadDirectSoundStream(Music(music, Chunk("LIST", "INFO" + Chunk("ICMT", "abcd"))),
                                    &stream, 0),
              SX_Ok);
    ForgetLastPosition();
    Mix(Half + 10);
    EXPECT_EQ(PlayDirectSoundStream(&stream), SX_Ok);
    EXPECT_EQ(FirstHalf(stream), music + music + std::string(Half - 6000, '\x80'));
}

// 16-bit data with a stray byte at its end: the loop takes whole samples
// only, so the samples after it stay aligned, and the silence is 0.
TEST_F(StreamTest, SixteenBitDataLoopsOverWholeSamplesOnly) {
    StreamStruct& stream = streams[0];
    const std::string music = Pattern(3001);
    const char* file = WriteWave(
        "music16.qnw", Riff("WAVE", Chunk("fmt ", Format(1, 1, 8000, 16)) + Chunk("data", music)));
    ASSERT_EQ(LoadDirectSoundStream(file, &stream, 0), SX_Ok);
    const uint32_t half = stream.halfSize;
    ASSERT_EQ(half, 2 * Half);
    EXPECT_EQ(Contents(stream.buffer), std::string(2 * half, '\0'));
    ForgetLastPosition();
    Mix(Half + 10);  // frames of two bytes: into the second half
    EXPECT_EQ(PlayDirectSoundStream(&stream), SX_Ok);
    const std::string whole = music.substr(0, 3000);
    EXPECT_EQ(Contents(stream.buffer).substr(0, half),
              whole + whole + std::string(half - 6000, '\0'));
}

TEST_F(StreamTest, TheLastPositionIsSharedByAllStreams) {
    StreamStruct& title = streams[0];
    StreamStruct& game = streams[1];
    ASSERT_EQ(LoadDirectSoundStream(Music(Pattern(3 * Half)), &title, 0), SX_Ok);
    ForgetLastPosition();
    Mix(Half + 1000);
    ASSERT_EQ(PlayDirectSoundStream(&title), SX_Ok);  // remembers Half + 1000

    ASSERT_EQ(LoadDirectSoundStream(Music(Pattern(3 * Half)), &game, 0), SX_Ok);
    Mix(100);
    // 100 lies before the title's last position: the game stream refills at once.
    EXPECT_EQ(PlayDirectSoundStream(&game), SX_Ok);
    EXPECT_EQ(SecondHalf(game), Pattern(Half));
    EXPECT_EQ(FirstHalf(game), silence);
}

TEST_F(StreamTest, AFailedLockGivesMinus25AndTheRefillStaysDue) {
    StreamStruct& stream = streams[0];
    ASSERT_EQ(LoadDirectSoundStream(Music(Pattern(2 * Half)), &stream, 0), SX_Ok);
    ForgetLastPosition();
    Mix(Half + 10);
    platform::FailNext(Op::LockSoundBuffer, platform::ErrBufferLost);
    EXPECT_EQ(PlayDirectSoundStream(&stream), SX_LockFailed);
    EXPECT_EQ(FirstHalf(stream), silence);
    Mix(10);
    EXPECT_EQ(PlayDirectSoundStream(&stream), SX_Ok);
    EXPECT_EQ(FirstHalf(stream), Pattern(Half));
}

TEST_F(StreamTest, StopKeepsThePlaceAndReportsAFailedStop) {
    StreamStruct& stream = streams[0];
    ASSERT_EQ(LoadDirectSoundStream(Music(Pattern(100)), &stream, 0), SX_Ok);
    Mix(500);
    EXPECT_EQ(StopDirectSoundStream(&stream), SX_Ok);
    EXPECT_FALSE(stream.buffer->IsPlaying());
    Mix(500);
    EXPECT_EQ(Position(stream.buffer), 500u);
    platform::FailNext(Op::StopSoundBuffer, platform::ErrGeneric);
    EXPECT_EQ(StopDirectSoundStream(&stream), SX_StopFailed);
}

// CtrlSong on a stereo device, with a steady level in the playing half.
class CtrlSongTest : public StreamTest {
protected:
    void SetUp() override {
        StreamTest::SetUp();
        UseDevice(2, 8000, 16);
        const uint32_t controls = platform::DSBCAPS_CTRLVOLUME | platform::DSBCAPS_CTRLPAN |
                                  platform::DSBCAPS_CTRLFREQUENCY;
        // 0xA0 plays as 8192.
        ASSERT_EQ(LoadDirectSoundStream(Music(std::string(2 * Half, '\xA0')), &stream, controls),
                  SX_Ok);
        ForgetLastPosition();
        Mix(Half);
        ASSERT_EQ(PlayDirectSoundStream(&stream), SX_Ok);
        Mix(Half);  // back at 0, in the refilled half
    }
    static std::vector<int16_t> Level() { return Mix(1); }

    StreamStruct& stream = streams[0];
};

struct ControlCase {
    int32_t control;
    int32_t command;
    int32_t value;
    int32_t expected;
    float left;
    float right;
};

class CtrlSongTableTest : public CtrlSongTest, public testing::WithParamInterface<ControlCase> {};

TEST_P(CtrlSongTableTest, ChangesOnlyTheControlTheRecordEnables) {
    const ControlCase& c = GetParam();
    stream.control = c.control;
    EXPECT_EQ(CtrlSong(&stream, c.command, c.value), c.expected);
    const std::vector<int16_t> level = Level();
    EXPECT_NEAR(level[0], 8192 * c.left, 1.0);
    EXPECT_NEAR(level[1], 8192 * c.right, 1.0);
}

const float minus6dB = static_cast<float>(std::pow(10.0, -0.3));

INSTANTIATE_TEST_SUITE_P(
    Controls, CtrlSongTableTest,
    testing::Values(ControlCase{CtrlVolume, CtrlVolume, -600, SX_Ok, minus6dB, minus6dB},
                    ControlCase{CtrlPan, CtrlVolume, -600, SX_Ok, 1, 1},
                    ControlCase{0, CtrlVolume, -600, SX_NoRecord, 1, 1},
                    ControlCase{CtrlVolume, CtrlVolume, 100, SX_PlayFailed, 1, 1},
                    ControlCase{CtrlPan, CtrlPan, -600, SX_Ok, 1, minus6dB},
                    ControlCase{CtrlPan, CtrlPan, 10001, SX_PlayFailed, 1, 1},
                    ControlCase{CtrlVolume, 0x10, -600, SX_Ok, 1, 1},
                    ControlCase{CtrlFrequency, CtrlVolume, -600, SX_Ok, 1, 1}));

TEST_F(CtrlSongTest, FrequencyChangesTheRateOfPlay) {
    stream.control = CtrlFrequency;
    ASSERT_EQ(CtrlSong(&stream, CtrlFrequency, 16000), SX_Ok);
    Mix(100);
    EXPECT_EQ(Position(stream.buffer), 200u);
    EXPECT_EQ(CtrlSong(&stream, CtrlFrequency, 50), SX_PlayFailed);
}

TEST_F(CtrlSongTest, TheQueryFillsCapsAndPositionAndStillNeedsAControl) {
    Mix(123);
    platform::BufferCaps caps;
    stream.caps = &caps;
    EXPECT_EQ(CtrlSong(&stream, CtrlQuery, 0), SX_NoRecord);
    EXPECT_EQ(caps.bufferBytes, 2 * Half);
    EXPECT_EQ(stream.position, 123u);
    stream.caps = nullptr;
    stream.control = CtrlVolume;
    Mix(7);
    EXPECT_EQ(CtrlSong(&stream, CtrlQuery, 0), SX_Ok);
    EXPECT_EQ(stream.position, 130u);
}

}  // namespace
