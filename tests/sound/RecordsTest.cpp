// Opening the device, resetting and releasing records, and empty records.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/Faults.h"
#include "sound/SonorixFixture.h"
#include "sound/WaveBuilder.h"

using platform::Op;

namespace {

using RecordsTest = SonorixTest;

// Both byte figures follow from the other fields: 2 channels * 8 bits / 8 make a block of 2 bytes,
// and 44100 blocks a second make 88200.
TEST_F(RecordsTest, TheGamesDeviceFormatHasBlockAlign2And88200BytesASecond) {
    const platform::WaveFormat format = platform::DeviceFormat();
    EXPECT_EQ(format.formatTag, 1);
    EXPECT_EQ(format.channels, 2);
    EXPECT_EQ(format.samplesPerSec, 44100u);
    EXPECT_EQ(format.blockAlign, 2);
    EXPECT_EQ(format.avgBytesPerSec, 88200u);
    EXPECT_EQ(format.bitsPerSample, 8);
    EXPECT_EQ(format.extraSize, 0);
}

TEST_F(RecordsTest, EachDeviceStepThatFailsGivesItsOwnCode) {
    const struct {
        Op op;
        int32_t expected;
    } steps[] = {{Op::CreateSoundDevice, SX_CreateDeviceFailed},
                 {Op::SetSoundCooperativeLevel, SX_CooperativeLevelFailed},
                 {Op::CreatePrimaryBuffer, SX_CreateBufferFailed},
                 {Op::SetFormat, SX_PrimaryFormatRefused}};
    // FailNext makes the next call of one step fail, and each InitDirectSound uses its fault up,
    // so no pass of the loop disturbs the one after it.
    for (const auto& step : steps) {
        platform::FailNext(step.op, platform::ErrGeneric);
        EXPECT_EQ(InitDirectSound(nullptr, 0, 0, 2, 44100, 8), step.expected);
    }
    // No fault is armed here: the 12-bit depth alone is refused, with the code of a failed
    // SetFormat. The good format then succeeds, so earlier failures do not stick.
    EXPECT_EQ(InitDirectSound(nullptr, 0, 0, 2, 44100, 12), SX_PrimaryFormatRefused);
    EXPECT_EQ(InitDirectSound(nullptr, 0, 0, 2, 44100, 8), SX_Ok);
}

TEST_F(RecordsTest, OnlyMusicFlag1MakesMusicObjects) {
    for (int32_t flag : {0, 2}) {
        // The armed fault is a probe: a flag that led to ComInitialize would run into it. It stays
        // unspent, so ClearFaults must drop it before a later step meets it.
        platform::FailNext(Op::ComInitialize, platform::ErrGeneric);
        EXPECT_EQ(InitDirectSound(nullptr, flag, 0, 2, 44100, 8), SX_Ok) << flag;
        platform::ClearFaults();
    }
    MusicStruct music{nullptr, SoundStateEmpty};
    EXPECT_EQ(LoadDMusicFile("song.mid", &music), SX_SearchFolderRefused);
    EXPECT_EQ(music.state, SoundStateEmpty);
}

// The kind decides which pointer must be there: static needs the sound, stream needs the stream.
// Kind 3 resets nothing, yet is still refused when both are null.
TEST_F(RecordsTest, InitSoundStructRefusesAMissingRecord) {
    SoundStruct& sound = sounds[0];
    StreamStruct& stream = streams[0];
    EXPECT_EQ(InitSoundStruct(nullptr, nullptr, SoundKindStatic), SX_NoRecord);
    EXPECT_EQ(InitSoundStruct(nullptr, nullptr, 3), SX_NoRecord);
    EXPECT_EQ(InitSoundStruct(nullptr, &stream, SoundKindStatic), SX_NoRecord);
    EXPECT_EQ(InitSoundStruct(&sound, nullptr, SoundKindStream), SX_NoRecord);
}

TEST_F(RecordsTest, InitSoundStructResetsWhatItsKindSelectsAndKind3NothingAtAll) {
    SoundStruct sound;
    StreamStruct stream;
    // The 0xAB fill differs from the reset values, so a field that was cleared and one that was
    // left alone can be told apart.
    std::memset(static_cast<void*>(&sound), 0xAB, sizeof sound);
    std::memset(static_cast<void*>(&stream), 0xAB, sizeof stream);
    const SoundStruct soundBefore = sound;
    const StreamStruct streamBefore = stream;
    EXPECT_EQ(InitSoundStruct(&sound, &stream, 3), SX_Ok);
    EXPECT_EQ(std::memcmp(&sound, &soundBefore, sizeof sound), 0);
    EXPECT_EQ(std::memcmp(&stream, &streamBefore, sizeof stream), 0);

    EXPECT_EQ(InitSoundStruct(&sound, &stream, SoundKindStatic), SX_Ok);
    EXPECT_EQ(sound.buffer, nullptr);
    for (platform::SoundBuffer* duplicate : sound.duplicates) EXPECT_EQ(duplicate, nullptr);
    EXPECT_EQ(sound.duplicateCount, 0u);
    EXPECT_EQ(sound.fileName, nullptr);
    EXPECT_EQ(sound.state, SoundStateEmpty);
    EXPECT_EQ(std::memcmp(&sound.format, &soundBefore.format, sizeof sound.format), 0);
    EXPECT_EQ(std::memcmp(&stream, &streamBefore, sizeof stream), 0);

    EXPECT_EQ(InitSoundStruct(nullptr, &stream, SoundKindStream), SX_Ok);
    EXPECT_EQ(stream.buffer, nullptr);
    EXPECT_EQ(stream.control, 0);
    EXPECT_EQ(stream.halfSize, 0u);
    EXPECT_EQ(stream.state, SoundStateEmpty);
    // The reset leaves the file handle and the position alone, so a record made from raw memory
    // keeps garbage there until something else clears it.
    EXPECT_EQ(stream.file, streamBefore.file);
    EXPECT_EQ(stream.position, streamBefore.position);
}

TEST_F(RecordsTest, EmptyRecordsReportMinus35AndStoppingThemDoesNothing) {
    EXPECT_EQ(PlayDirectSound(&sounds[0], 0), SX_BufferLost);
    EXPECT_EQ(LoadDirectSound("sound-tests\\missing.qnw", &sounds[0], 0), SX_OpenFileFailed);
    EXPECT_EQ(PlayDirectSound(&sounds[0], 0), SX_BufferLost);
    EXPECT_EQ(PlayDirectSoundStream(&streams[0]), SX_BufferLost);
    EXPECT_EQ(CtrlSong(&streams[0], CtrlQuery, 0), SX_BufferLost);
    EXPECT_EQ(StopDirectSoundStream(&streams[0]), SX_Ok);
}

TEST_F(RecordsTest, ReleaseDirectSoundReleasesTheFirstFieldAndLeavesIt) {
    const char* file =
        WriteWave("beep.qnw", wavebuilder::PcmWave(1, 22050, 8, std::string(64, '\x90')));
    ASSERT_EQ(LoadDirectSound(file, &sounds[0], 0), SX_Ok);
    platform::SoundBuffer* buffer = sounds[0].buffer;
    EXPECT_EQ(ReleaseDirectSound(&sounds[0]), SX_Ok);
    EXPECT_EQ(sounds[0].buffer, buffer);
    // ReleaseDirectSound leaves the stale pointer in the record. TearDown releases a buffer
    // wherever the field is not null, so without this line it would release the same one again.
    sounds[0].buffer = nullptr;  // released already
    EXPECT_EQ(ReleaseDirectSound(&sounds[0]), SX_ReleaseFailed);
    EXPECT_EQ(ReleaseDirectSound(nullptr), SX_ReleaseFailed);
}

}  // namespace
