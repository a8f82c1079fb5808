// Loading sound files into records and playing them, with duplicates for
// overlapping plays.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/Faults.h"
#include "sound/SonorixFixture.h"
#include "sound/WaveBuilder.h"

using namespace wavebuilder;
using platform::Op;

namespace {

constexpr uint32_t StaticFlags = 0x1000a;

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The data chunk's bytes, found by walking the chunks of a well-formed file.
std::string DataOf(const std::string& wave) {
    // Chunks start after the 12 bytes of RIFF header and form type. Each step passes an 8-byte
    // chunk header, the data and a pad byte if the size is odd: a 16-byte "fmt " chunk at 12 leads
    // to 36.
    for (size_t offset = 12; offset + 8 <= wave.size();) {
        const auto size = static_cast<uint32_t>(static_cast<uint8_t>(wave[offset + 4]) |
                                                static_cast<uint8_t>(wave[offset + 5]) << 8 |
                                                static_cast<uint8_t>(wave[offset + 6]) << 16 |
                                                static_cast<uint8_t>(wave[offset + 7]) << 24);
        if (wave.compare(offset, 4, "data") == 0) return wave.substr(offset + 8, size);
        offset += 8 + size + (size & 1);
    }
    return {};
}

// Ten bytes, an even size, so no pad byte follows them. This must stay above data, which is built
// from it at start-up in the order of definition.
const std::string samples = "\x10\x20\x30\x40\x50\x60\x70\x80\x90\xA0";

struct FileCase {
    const char* name;
    std::string bytes;
    int32_t expected;
    std::string data;  // what the buffer holds after a good load
};

class LoadTest : public SonorixTest, public testing::WithParamInterface<FileCase> {};

TEST_P(LoadTest, LoadsPlainPcmAndRefusesEverythingElse) {
    const FileCase& file = GetParam();
    const char* name = WriteWave("sound.qnw", file.bytes);
    SoundStruct& sound = sounds[0];
    ASSERT_EQ(LoadDirectSound(name, &sound, platform::DSBCAPS_CTRLVOLUME), file.expected);
    if (file.expected != SX_Ok) {
        EXPECT_EQ(sound.buffer, nullptr);
        EXPECT_EQ(sound.state, SoundStateEmpty);
        return;
    }
    EXPECT_EQ(sound.state, SoundStateLoaded);
    // The record holds the caller's pointer, not a copy, so the name must outlive the record; a
    // reload after a failed duplicate needs it again.
    EXPECT_EQ(sound.fileName, name);
    EXPECT_EQ(sound.format.formatTag, 1);
    EXPECT_EQ(Contents(sound.buffer), file.data);
    platform::BufferCaps caps;
    ASSERT_EQ(sound.buffer->GetCaps(&caps), platform::Ok);
    EXPECT_EQ(caps.flags, StaticFlags | platform::DSBCAPS_CTRLVOLUME);
}

const std::string pcm16 = Chunk("fmt ", Format(1, 1, 22050, 8));
const std::string pcm18 = Chunk("fmt ", Format(1, 1, 22050, 8, true));
const std::string data = Chunk("data", samples);

// The format must be the first chunk, under its own id: LIST before it, or good format bytes under
// "junk", give SX_NotPcm. Between format and data other chunks are skipped. dataBeyondTheFile cuts
// the file after 12 + 24 + 8 = 44 bytes of headers and 4 of data, so 4 of the claimed 10 samples
// are loaded. The last two cases pass the PCM check and fail at the buffer: one has no bytes to
// hold, the other gives 2 channels of 8 bits a block of 1 byte where 2 are needed.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadTest,
    testing::Values(
        FileCase{"format16", Riff("WAVE", pcm16 + data), SX_Ok, samples},
        FileCase{"format18", Riff("WAVE", pcm18 + data), SX_Ok, samples},
        FileCase{"listBetween", Riff("WAVE", pcm16 + Chunk("LIST", "INFOICMT") + data), SX_Ok,
                 samples},
        FileCase{"oddChunkBetween", Riff("WAVE", pcm16 + Chunk("odd ", "x") + data), SX_Ok,
                 samples},
        FileCase{"dataBeyondTheFile", Riff("WAVE", pcm16 + data).substr(0, 44 + 4), SX_Ok,
                 samples.substr(0, 4)},
        FileCase{"listFirst", Riff("WAVE", Chunk("LIST", "INFO") + pcm16 + data), SX_NotPcm, ""},
        FileCase{"pcmBytesFirst",
                 Riff("WAVE", Chunk("junk", Format(1, 1, 22050, 8)) + pcm16 + data), SX_NotPcm, ""},
        FileCase{"float", Riff("WAVE", Chunk("fmt ", Format(3, 1, 22050, 32, true)) + data),
                 SX_NotPcm, ""},
        FileCase{"adpcm", Riff("WAVE", Chunk("fmt ", Format(2, 1, 22050, 4, true)) + data),
                 SX_NotPcm, ""},
        FileCase{"extensible",
                 Riff("WAVE", Chunk("fmt ", Format(0xFFFE, 1, 22050, 16, true)) + data), SX_NotPcm,
                 ""},
        FileCase{"shortFormat",
                 Riff("WAVE", Chunk("fmt ", Format(1, 1, 22050, 8).substr(0, 14)) + data),
                 SX_NotPcm, ""},
        FileCase{"noData", Riff("WAVE", pcm16), SX_NotPcm, ""},
        FileCase{"notRiff", "WAVEfmt " + pcm16 + data, SX_NotPcm, ""},
        FileCase{"otherForm", Riff("AVI ", pcm16 + data), SX_NotPcm, ""},
        FileCase{"empty", "", SX_NotPcm, ""},
        FileCase{"emptyData", Riff("WAVE", pcm16 + Chunk("data", "")), SX_CreateBufferFailed, ""},
        FileCase{"inconsistentBlockAlign",
                 Riff("WAVE", Chunk("fmt ", Word(1) + Word(2) + Dword(22050) + Dword(22050) +
                                                Word(1) + Word(8)) +
                                  data),
                 SX_CreateBufferFailed, ""}),
    [](const testing::TestParamInfo<FileCase>& instance) {
        return std::string(instance.param.name);
    });

TEST_F(SonorixTest, AUsual16ByteFormatTakesItsExtraSizeFromTheNextTwoBytes) {
    ASSERT_EQ(LoadDirectSound(WriteWave("a.qnw", Riff("WAVE", pcm16 + data)), &sounds[0], 0),
              SX_Ok);
    // The extra size sits at bytes 16 and 17 of the format. After a 16-byte chunk those are the
    // start of the "data" id: 'd' is 0x64 and 'a' is 0x61, which gives 0x6164. The data chunk is
    // still found afterwards.
    EXPECT_EQ(sounds[0].format.extraSize, 'd' | 'a' << 8);
    ASSERT_EQ(LoadDirectSound(WriteWave("b.qnw", Riff("WAVE", pcm18 + data)), &sounds[1], 0),
              SX_Ok);
    EXPECT_EQ(sounds[1].format.extraSize, 0);
}

TEST_F(SonorixTest, ARefusedBufferOrAMissingFileLeavesTheRecordEmpty) {
    const char* name = WriteWave("a.qnw", Riff("WAVE", pcm16 + data));
    // The file itself is good and gets past the format check; it is the buffer that is refused.
    // fileName is null afterwards, so a failed load does not set it.
    platform::FailNext(Op::CreateSoundBuffer, platform::ErrOutOfMemory);
    EXPECT_EQ(LoadDirectSound(name, &sounds[0], 0), SX_CreateBufferFailed);
    EXPECT_EQ(sounds[0].buffer, nullptr);
    EXPECT_EQ(sounds[0].fileName, nullptr);
    EXPECT_EQ(LoadDirectSound("sound-tests\\nothing-here.qnw", &sounds[0], 0), SX_OpenFileFailed);
    EXPECT_EQ(sounds[0].state, SoundStateEmpty);
}

// Files written by sox at build time.
struct SoxCase {
    const char* file;
    uint16_t channels;
    uint32_t rate;
    uint16_t bits;
};

class SoxFileTest : public SonorixTest, public testing::WithParamInterface<SoxCase> {};

TEST_P(SoxFileTest, LoadsWithItsFormatAndItsDataUnchanged) {
    const SoxCase& sox = GetParam();
    const std::string path = std::string(SOX_WAVE_DIR) + "/" + sox.file;
    ASSERT_EQ(LoadDirectSound(path.c_str(), &sounds[0], 0), SX_Ok);
    EXPECT_EQ(sounds[0].format.channels, sox.channels);
    EXPECT_EQ(sounds[0].format.samplesPerSec, sox.rate);
    EXPECT_EQ(sounds[0].format.bitsPerSample, sox.bits);
    EXPECT_EQ(sounds[0].format.blockAlign, sox.channels * sox.bits / 8);
    const std::string expected = DataOf(ReadBytes(path));
    // Contents gives an empty string when its lock fails, so an empty expectation could match a
    // failure.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Contents(sounds[0].buffer), expected);
}

INSTANTIATE_TEST_SUITE_P(Sox, SoxFileTest,
                         testing::Values(SoxCase{"u8-mono-22050.wav", 1, 22050, 8},
                                         SoxCase{"u8-stereo-44100.wav", 2, 44100, 8},
                                         SoxCase{"s16-mono-22050.wav", 1, 22050, 16},
                                         SoxCase{"s16-stereo-44100.wav", 2, 44100, 16}));

TEST_F(SonorixTest, SoxFloatAndCompressedFilesAreRefused) {
    for (const char* file : {"f32-mono-44100.wav", "alaw-mono-22050.wav", "ima-mono-22050.wav"}) {
        const std::string path = std::string(SOX_WAVE_DIR) + "/" + file;
        EXPECT_EQ(LoadDirectSound(path.c_str(), &sounds[0], 0), SX_NotPcm) << file;
    }
}

TEST_F(SonorixTest, ASoxFileWithAListChunkBeforeItsDataPlaysItsSamplesUnchanged) {
    const std::string sox = ReadBytes(std::string(SOX_WAVE_DIR) + "/s16-stereo-44100.wav");
    const std::string soxData = DataOf(sox);
    ASSERT_EQ(sox.compare(36, 4, "data"), 0);  // sox writes "fmt " and "data" only
    // Bytes 12 to 35 of the sox file are the whole "fmt " chunk, 8 of header and 16 of format; the
    // rest is built anew around the added LIST.
    const std::string withList =
        Riff("WAVE", sox.substr(12, 24) + Chunk("LIST", "INFO" + Chunk("ICMT", "sox!")) +
                         Chunk("data", soxData));
    ASSERT_EQ(LoadDirectSound(WriteWave("list.qnw", withList), &sounds[0], 0), SX_Ok);

    // The device now has the file's own channels, rate and depth, so nothing needs converting and
    // the output can be compared sample for sample.
    UseDevice(2, 44100, 16);
    ASSERT_EQ(PlayDirectSound(&sounds[0], 0), SX_Ok);
    const std::vector<int16_t> out = Mix(1000);
    ASSERT_EQ(out.size(), 2000u);
    for (size_t i = 0; i < out.size(); ++i) {
        const auto expected = static_cast<int16_t>(static_cast<uint8_t>(soxData[2 * i]) |
                                                   static_cast<uint8_t>(soxData[2 * i + 1]) << 8);
        ASSERT_EQ(out[i], expected) << i;
    }
}

// 0xA0 is a steady level of 8192 in both device channels.
class PlayTest : public SonorixTest {
protected:
    void SetUp() override {
        // The base SetUp must come first: it opens the device and resets the record that this load
        // fills. 0xA0 lies 32 above the middle of 0x80, and 32 * 256 = 8192; 22050 samples at
        // 22050 Hz last one second.
        SonorixTest::SetUp();
        ASSERT_EQ(LoadDirectSound(
                      WriteWave("steady.qnw", PcmWave(1, 22050, 8, std::string(22050, '\xA0'))),
                      &sound, platform::DSBCAPS_CTRLVOLUME),
                  SX_Ok);
    }
    // Two device frames are one frame of the sound: its position moves on.
    static int16_t Level() { return Mix(2)[0]; }

    SoundStruct& sound = sounds[0];
};

// The first play uses the record's own buffer. Level also moves that buffer off position 0, and a
// plain play that finds it elsewhere goes to a duplicate, whose level adds to the first.
TEST_F(PlayTest, PlayingTwiceGives0Then31AndBothAreHeard) {
    EXPECT_EQ(PlayDirectSound(&sound, 0), SX_Ok);
    EXPECT_EQ(Level(), 8192);
    EXPECT_EQ(PlayDirectSound(&sound, 0), SX_PlayedDuplicate);
    EXPECT_EQ(sound.state, SoundStateDuplicated);
    EXPECT_EQ(sound.duplicateCount, 1u);
    EXPECT_EQ(Level(), 2 * 8192);
}

TEST_F(PlayTest, The41stOverlappingPlayIsDroppedAndThe42ndStartsAgainAtSlot0) {
    // Quiet enough that 41 voices do not clip.
    SoundStruct& quiet = sounds[1];
    // 0x81 is one step above the middle, so each voice adds 256 and 41 of them 10496. At the 8192
    // of the steady sound, four voices would already pass the 16-bit limit of 32767.
    ASSERT_EQ(
        LoadDirectSound(WriteWave("quiet.qnw", PcmWave(1, 22050, 8, std::string(22050, '\x81'))),
                        &quiet, 0),
        SX_Ok);
    PlayDirectSound(&quiet, 0);
    // The own buffer must have left position 0, or the next play would take it again instead of a
    // duplicate.
    Mix(10);
    for (int i = 0; i < SoundDuplicateCount; ++i)
        ASSERT_EQ(PlayDirectSound(&quiet, 0), SX_PlayedDuplicate);
    EXPECT_EQ(quiet.duplicateCount, 40u);
    Mix(10);
    const int16_t level = Level();
    EXPECT_EQ(level, 41 * 256);

    // All 40 slots are used, so this play adds no sound: it sets the count back to 0 and still
    // returns SX_Ok.
    EXPECT_EQ(PlayDirectSound(&quiet, 0), SX_Ok);
    EXPECT_EQ(quiet.duplicateCount, 0u);
    EXPECT_EQ(Level(), level);  // nothing more sounds

    EXPECT_EQ(PlayDirectSound(&quiet, 0), SX_PlayedDuplicate);
    EXPECT_EQ(quiet.duplicateCount, 1u);
    EXPECT_EQ(Position(quiet.duplicates[0]), 0u);  // a new duplicate in slot 0
    EXPECT_GT(Position(quiet.duplicates[1]), 0u);
    EXPECT_EQ(Level(), level);  // it took the place of the old one
}

TEST_F(PlayTest, Flag0x40NeverOverlapsAndPlaysOnce) {
    uint32_t lastPosition = 0;
    for (int frame = 0; frame < 5; ++frame) {
        // Played again while it sounds, the buffer goes on from where it is. The device runs at
        // twice the sound's rate, so each 100 frames move it by 50.
        EXPECT_EQ(PlayDirectSound(&sound, PlayOwnBufferOnly), SX_Ok);
        Mix(100);
        EXPECT_GT(Position(sound.buffer), lastPosition);
        lastPosition = Position(sound.buffer);
    }
    EXPECT_EQ(sound.duplicateCount, 0u);
    EXPECT_EQ(sound.duplicates[0], nullptr);
    EXPECT_EQ(Level(), 8192);
    Mix(2 * 22050);
    EXPECT_FALSE(sound.buffer->IsPlaying());
}

// The caller's flags reach the buffer that plays, its own or a duplicate.
TEST_F(PlayTest, ALoopingPlayGoesOnPastTheEndOnTheBufferAndOnADuplicate) {
    EXPECT_EQ(PlayDirectSound(&sound, platform::DSBPLAY_LOOPING), SX_Ok);
    Mix(3 * 44100);  // three seconds of a one-second sound
    EXPECT_TRUE(sound.buffer->IsPlaying());
    EXPECT_EQ(Level(), 8192);
    EXPECT_EQ(PlayDirectSound(&sound, platform::DSBPLAY_LOOPING), SX_PlayedDuplicate);
    Mix(3 * 44100);
    EXPECT_TRUE(sound.duplicates[0]->IsPlaying());
    EXPECT_EQ(Level(), 2 * 8192);
}

TEST_F(PlayTest, AStoppedSoundsNextPlayGoesToADuplicate) {
    PlayDirectSound(&sound, 0);
    Mix(200);
    // Stop keeps the position: 200 device frames are 100 of the sound. The next play goes by that
    // position, not by whether the buffer is playing, so it takes a duplicate and leaves this one
    // at 100.
    sound.buffer->Stop();
    const uint32_t stoppedAt = Position(sound.buffer);
    EXPECT_EQ(stoppedAt, 100u);
    EXPECT_EQ(PlayDirectSound(&sound, 0), SX_PlayedDuplicate);
    Mix(200);
    EXPECT_FALSE(sound.buffer->IsPlaying());
    EXPECT_EQ(Position(sound.buffer), stoppedAt);
}

TEST_F(PlayTest, ASoundThatPlayedToItsEndPlaysItsOwnBufferAgain) {
    PlayDirectSound(&sound, 0);
    // 44100 device frames play the one-second sound to its exact end, which puts the position back
    // to 0, and from 0 the own buffer is used again.
    Mix(2 * 22050);
    EXPECT_EQ(Position(sound.buffer), 0u);
    EXPECT_EQ(PlayDirectSound(&sound, 0), SX_Ok);
    EXPECT_EQ(sound.duplicateCount, 0u);
}

TEST_F(PlayTest, APlayOfALostBufferGivesMinus35AndOtherFailuresMinus15) {
    platform::FailNext(Op::PlaySoundBuffer, platform::ErrBufferLost);
    EXPECT_EQ(PlayDirectSound(&sound, 0), SX_BufferLost);
    platform::FailNext(Op::PlaySoundBuffer, platform::ErrGeneric);
    EXPECT_EQ(PlayDirectSound(&sound, 0), SX_PlayFailed);
    EXPECT_EQ(PlayDirectSound(&sound, 0), SX_Ok);
}

TEST_F(PlayTest, AFailedDuplicateReloadsTheFileWithoutTheCallersFlags) {
    PlayDirectSound(&sound, 0);
    Mix(10);
    platform::FailNext(Op::DuplicateSoundBuffer, platform::ErrOutOfMemory);
    // The reload replaces the buffer but does not start it, so SX_Ok here does not mean that
    // anything sounds. The new buffer gets none of the caller's flags and so has lost its volume
    // control.
    EXPECT_EQ(PlayDirectSound(&sound, 0), SX_Ok);
    EXPECT_EQ(sound.state, SoundStateLoaded);
    EXPECT_EQ(sound.duplicateCount, 0u);
    ASSERT_NE(sound.buffer, nullptr);
    EXPECT_FALSE(sound.buffer->IsPlaying());
    EXPECT_TRUE(platform::Failed(sound.buffer->SetVolume(-600)));  // no volume control now

    // Without its file the record stays empty.
    Mix(10);
    // The reloaded buffer has to be played and moved off 0 first, otherwise the next play would
    // not try to duplicate it.
    PlayDirectSound(&sound, 0);
    Mix(10);
    // fileName is still the path the fixture wrote. With the file gone the reload fails as well,
    // but that play returns SX_Ok all the same; the one after it reports the empty record with
    // SX_BufferLost.
    std::remove(sound.fileName);
    platform::FailNext(Op::DuplicateSoundBuffer, platform::ErrOutOfMemory);
    EXPECT_EQ(PlayDirectSound(&sound, 0), SX_Ok);
    EXPECT_EQ(sound.state, SoundStateEmpty);
    EXPECT_EQ(sound.buffer, nullptr);
    EXPECT_EQ(PlayDirectSound(&sound, 0), SX_BufferLost);
}

}  // namespace
