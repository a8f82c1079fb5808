// Music objects and MIDI files. A binary of its own: once made, the music
// objects live as long as the process.
#include <gtest/gtest.h>

#include <string>

#include "platform/Faults.h"
#include "platform/Host.h"
#include "sonorix.h"
#include "sound/WaveBuilder.h"
#include "support/Scratch.h"

using namespace wavebuilder;
using platform::Op;

namespace {

// Builds small MIDI files byte by byte, writes them to a scratch folder and loads them through the
// library's LoadDMusicFile, checking the returned code together with the record's state and
// segment. Each test starts from a reset host and a fresh InitDirectSound, with a record marked
// empty, which loading requires. Faults injected by operation show that each failing step has its
// own code and that a failed load leaves the record ready for another try.
std::string Big32(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
            static_cast<char>(value >> 8), static_cast<char>(value)};
}

// Lays out a chunk as its four-letter id, the body's length with the highest byte first, and the
// body. A 6-byte body gets the length bytes 0, 0, 0, 6. The id must have at least four characters.
std::string MidiChunk(const char* id, const std::string& body) {
    return std::string(id, 4) + Big32(static_cast<uint32_t>(body.size())) + body;
}

// Format 0, one track, 96 ticks a quarter; one note and the end of the track.
const std::string header = MidiChunk("MThd", std::string("\0\0\0\1\0\x60", 6));
// The length of 12 is passed because the body begins with a zero byte; without it the string would
// end there and be empty.
const std::string track =
    MidiChunk("MTrk", std::string("\0\x90\x3C\x40\x60\x80\x3C\0\0\xFF\x2F\0", 12));

class MusicTest : public testing::Test {
protected:
    void SetUp() override {
        platform::host::ResetHeadless();
        ASSERT_EQ(InitDirectSound(nullptr, 1, 0, 2, 44100, 8), SX_Ok);
    }
    // A test that loaded nothing leaves the segment null, so there is nothing to release.
    void TearDown() override {
        if (music.segment != nullptr) music.segment->Release();
    }

    // Written in the test process's own folder.
    static std::string Write(const std::string& name, const std::string& bytes) {
        return WriteFile((ScratchFolder() / "music" / name).string(), bytes);
    }

    // Starts as SoundStateEmpty, not as zero: the loader accepts the one and refuses the other.
    MusicStruct music{nullptr, SoundStateEmpty};
};

// SetUp has already made the same call with success, so the injected fault is the only reason for
// each code here.
TEST_F(MusicTest, EachMusicObjectThatFailsGivesItsOwnCode) {
    const struct {
        Op op;
        int32_t expected;
    } steps[] = {{Op::ComInitialize, SX_ComInitFailed},
                 {Op::CreatePerformance, SX_CreatePerformanceFailed},
                 {Op::PerformanceInit, SX_InitPerformanceFailed},
                 {Op::AddPort, SX_AddPortFailed},
                 {Op::CreateLoader, SX_CreateLoaderFailed}};
    for (const auto& step : steps) {
        platform::FailNext(step.op, platform::ErrGeneric);
        EXPECT_EQ(InitDirectSound(nullptr, 1, 0, 2, 44100, 8), step.expected);
    }
}

TEST_F(MusicTest, AStandardMidiFileLoadsOnceAsASegment) {
    const std::string file = Write("tiny.mid", header + track);
    ASSERT_EQ(LoadDMusicFile(file.c_str(), &music), SX_Ok);
    EXPECT_EQ(music.state, SoundStateLoaded);
    ASSERT_NE(music.segment, nullptr);
    // Kept to show that the refused second load neither replaces nor clears the segment already
    // held.
    platform::MusicSegment* first = music.segment;
    EXPECT_EQ(LoadDMusicFile(file.c_str(), &music), SX_MusicNotEmpty);
    EXPECT_EQ(music.segment, first);
}

TEST_F(MusicTest, AFileMadeByAbc2midiLoads) {
    ASSERT_EQ(LoadDMusicFile(ABC_MIDI_FILE, &music), SX_Ok);
    EXPECT_EQ(music.state, SoundStateLoaded);
}

TEST_F(MusicTest, ARecordThatWasNeverPreparedIsRefused) {
    music.state = 0;
    EXPECT_EQ(LoadDMusicFile(Write("tiny.mid", header + track).c_str(), &music), SX_MusicNotEmpty);
    EXPECT_EQ(music.segment, nullptr);
}

TEST_F(MusicTest, EachLoadingStepThatFailsGivesItsOwnCodeAndLeavesTheRecordEmpty) {
    const std::string file = Write("tiny.mid", header + track);
    const struct {
        Op op;
        int32_t expected;
    } steps[] = {{Op::GetCurrentFolder, SX_FolderUnreadable},
                 {Op::SetSearchDirectory, SX_SearchFolderRefused},
                 {Op::GetObject, SX_NotASegment},
                 {Op::SetParam, SX_MidiModeRefused},
                 {Op::DownloadInstruments, SX_DownloadRefused}};
    // The same record serves all rounds. If a failure left it in another state, the next round
    // would get SX_MusicNotEmpty instead of its own code.
    for (const auto& step : steps) {
        platform::FailNext(step.op, platform::ErrGeneric);
        EXPECT_EQ(LoadDMusicFile(file.c_str(), &music), step.expected);
        EXPECT_EQ(music.state, SoundStateEmpty);
        EXPECT_EQ(music.segment, nullptr);
    }
}

TEST_F(MusicTest, AnythingButAStandardMidiFileIsNotASegment) {
    // Each entry breaks one demand: another file type, a header body of 7 bytes instead of 6, no
    // track chunk, a track with 11 of its 12 bytes, a header cut to 10 of 14 bytes, and no bytes
    // at all.
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"wave.mid", PcmWave(1, 22050, 8, "abcd")},
        {"longHeader.mid", MidiChunk("MThd", std::string(7, '\0')) + track},
        {"noTrack.mid", header + MidiChunk("XFIH", "ab")},
        {"trackBeyondTheFile.mid", header + track.substr(0, track.size() - 1)},
        {"headerOnly.mid", header.substr(0, 10)},
        {"empty.mid", ""},
    };
    for (const auto& file : files) {
        EXPECT_EQ(LoadDMusicFile(Write(file.name, file.bytes).c_str(), &music), SX_NotASegment)
            << file.name;
    }
    // A file that doesn't exist gets the same code as one with the wrong content.
    EXPECT_EQ(LoadDMusicFile("sound-tests\\music\\missing.mid", &music), SX_NotASegment);
    EXPECT_EQ(music.state, SoundStateEmpty);
}

TEST_F(MusicTest, UnknownChunksBesideTheTrackAreAllowed) {
    // The extra chunk stands before the track, so the reader has to skip it by its length. The two
    // bytes at the end are too few for another chunk's id and length, and must not spoil the load.
    const std::string file =
        Write("extra.mid", header + MidiChunk("XFIH", "ab") + track + std::string(2, '\0'));
    EXPECT_EQ(LoadDMusicFile(file.c_str(), &music), SX_Ok);
}

}  // namespace
