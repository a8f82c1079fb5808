// The recording file: what is written reads back the same, and every kind of
// broken file is refused with its name and the reason.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "shell/Crc32.h"
#include "shell/Recording.h"
#include "shell/RecordingWriter.h"
#include "support/Scratch.h"

namespace {

namespace fs = std::filesystem;

class RecordingFile : public testing::Test {
protected:
    void SetUp() override { folder = FreshScratchFolder("recording"); }

    // Two frames: one with two clock readings, one with none.
    std::string WriteSample(const std::string& name, bool programEnded = true) {
        const std::string path = (folder / name).string();
        RecordingWriter writer;
        std::string error;
        EXPECT_TRUE(writer.Open(path, &error)) << error;
        writer.Append({0x0405, false, {1000, 0xFFFFFFF0u}, 0xDEADBEEF});
        writer.Append({0, true, {}, 7});
        EXPECT_TRUE(writer.Finish(programEnded, &error)) << error;
        return path;
    }

    static std::vector<uint8_t> Bytes(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    fs::path folder;
};

TEST_F(RecordingFile, ReadsBackWhatWasWritten) {
    for (bool programEnded : {true, false}) {
        Recording recording;
        std::string error;
        ASSERT_TRUE(
            Recording::Load(WriteSample(programEnded ? "ended.qnr" : "stopped.qnr", programEnded),
                            &recording, &error))
            << error;
        ASSERT_EQ(recording.frames.size(), 2u);
        EXPECT_EQ(recording.frames[0].keys, 0x0405);
        EXPECT_EQ(recording.frames[0].clockReads, (std::vector<uint32_t>{1000, 0xFFFFFFF0u}));
        EXPECT_EQ(recording.frames[0].check, 0xDEADBEEFu);
        EXPECT_FALSE(recording.frames[0].stoodStill);
        EXPECT_TRUE(recording.frames[1].stoodStill);
        EXPECT_EQ(recording.frames[1].keys, 0);
        EXPECT_TRUE(recording.frames[1].clockReads.empty());
        EXPECT_EQ(recording.frames[1].check, 7u);
        EXPECT_EQ(recording.programEnded, programEnded);
    }
}

TEST_F(RecordingFile, EveryKeyHasABitOfItsOwn) {
    uint8_t KeyState::*const flags[] = {&KeyState::right, &KeyState::left,   &KeyState::up,
                                        &KeyState::down,  &KeyState::fire,   &KeyState::space,
                                        &KeyState::keyE,  &KeyState::escape, &KeyState::keyS,
                                        &KeyState::keyP,  &KeyState::keyT,   &KeyState::pause};
    uint16_t seen = 0;
    for (auto flag : flags) {
        KeyState keys = {};
        keys.*flag = 1;
        const uint16_t bits = Recording::PackKeys(keys);
        EXPECT_EQ(__builtin_popcount(bits), 1);
        EXPECT_EQ(seen & bits, 0) << "two keys share a bit";
        seen |= bits;
        const KeyState back = Recording::UnpackKeys(bits);
        EXPECT_EQ(std::memcmp(&back, &keys, sizeof keys), 0);
    }
    KeyState sound = {};
    sound.volumeDown = sound.volumeUp = sound.mute = 1;
    EXPECT_EQ(Recording::PackKeys(sound), 0) << "the sound keys are not the game's";
}

TEST_F(RecordingFile, TheChecksumIsTheStandardCrc32) {
    EXPECT_EQ(Crc32(0, "123456789", 9), 0xCBF43926u);
    // In pieces it is the same.
    EXPECT_EQ(Crc32(Crc32(0, "1234", 4), "56789", 5), 0xCBF43926u);
}

TEST_F(RecordingFile, NeverOverwritesAFile) {
    const std::string path = (folder / "taken.qnr").string();
    std::ofstream(path) << "a player's own file";
    RecordingWriter writer;
    std::string error;
    EXPECT_FALSE(writer.Open(path, &error));
    EXPECT_NE(error.find(path), std::string::npos);
    EXPECT_NE(error.find("exists already"), std::string::npos) << error;
    std::ifstream file(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "a player's own file");
}

// Sets the checksum at the end right again, so a test reaches the check behind it.
void Reseal(std::vector<uint8_t>& bytes) {
    const uint32_t crc = Crc32(0, bytes.data(), bytes.size() - 4);
    for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<uint8_t>(crc >> (8 * i));
}

TEST_F(RecordingFile, RefusesBrokenFilesNamingTheReason) {
    // The sample's layout: header 0-7; frame 1 at 8 (tag, keys, count 2, two
    // readings, check: 17 bytes); frame 2 at 25 (9 bytes); end mark at 34.
    const std::vector<uint8_t> good = Bytes(WriteSample("good.qnr"));
    ASSERT_EQ(good.size(), 34u + 10u);
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> breakIt;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }, "not a recording"},
        {"another file",
         [](auto& b) {
             b[0] = 'B';
             b[1] = 'M';
         },
         "not a recording"},
        {"a later version", [](auto& b) { b[4] = 3; },
         "format version 3; this game plays version 2"},
        {"a recording from before the pause key", [](auto& b) { b[4] = 1; },
         "format version 1; this game plays version 2"},
        {"unknown flags", [](auto& b) { b[6] = 1; }, "unknown flags"},
        {"only the header", [](auto& b) { b.resize(8); }, "cut short after frame 0"},
        {"cut in a reading", [](auto& b) { b.resize(16); }, "cut short after frame 0"},
        {"a changed reading", [](auto& b) { b[13] ^= 1; }, "checksum does not match"},
        {"bytes after the end", [](auto& b) { b.push_back(0); }, "bytes follow its end mark"},
        {"an unknown mark", [](auto& b) { b[25] = 'X'; }, "frame 2 has an unknown mark"},
        {"too many readings",
         [](auto& b) {
             b[11] = 0xFF;
             b[12] = 0xFF;
         },
         "claims 65535 clock readings"},
        {"an unknown key",
         [](auto& b) {
             b[10] = 0x40;
             Reseal(b);
         },
         "frame 1 holds unknown keys"},
        {"an unknown ending",
         [](auto& b) {
             b[35] = 2;
             Reseal(b);
         },
         "end mark is unknown"},
        {"a wrong frame count",
         [](auto& b) {
             b[36] = 3;
             Reseal(b);
         },
         "counts 3 frames but it holds 2"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        c.breakIt(bytes);
        Recording recording;
        recording.frames.resize(5);
        std::string error;
        EXPECT_FALSE(Recording::Parse(bytes, "game.qnr", &recording, &error)) << c.what;
        EXPECT_EQ(error.rfind("game.qnr: ", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(recording.frames.size(), 5u)
            << c.what << ": a refused file changed the recording";
    }
}

// A game killed while recording leaves its frames without the end mark: a
// replay plays every whole frame, the last one cut through is left out.
TEST_F(RecordingFile, AFileWithoutItsEndMarkKeepsItsWholeFrames) {
    const std::vector<uint8_t> good = Bytes(WriteSample("good.qnr"));
    const struct {
        size_t size;
        size_t wholeFrames;
    } cuts[] = {{25, 1}, {30, 1}, {34, 2}, {35, 2}, {40, 2}};
    for (const auto& cut : cuts) {
        const std::vector<uint8_t> bytes(good.begin(), good.begin() + cut.size);
        Recording recording;
        std::string error;
        ASSERT_TRUE(Recording::Parse(bytes, "game.qnr", &recording, &error)) << cut.size << error;
        EXPECT_TRUE(recording.cutShort) << cut.size;
        EXPECT_FALSE(recording.programEnded) << cut.size;
        ASSERT_EQ(recording.frames.size(), cut.wholeFrames) << cut.size;
        EXPECT_EQ(recording.frames[0].clockReads, (std::vector<uint32_t>{1000, 0xFFFFFFF0u}));
    }
    Recording whole;
    std::string error;
    ASSERT_TRUE(Recording::Parse(good, "game.qnr", &whole, &error)) << error;
    EXPECT_FALSE(whole.cutShort);
}

// Each frame is in the file as soon as it ends, before the end mark.
TEST_F(RecordingFile, EachFrameIsOnDiskWhenItEnds) {
    const std::string path = (folder / "live.qnr").string();
    RecordingWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open(path, &error)) << error;
    EXPECT_EQ(Bytes(path).size(), Recording::HeaderSize);
    for (uint32_t frame = 1; frame <= 3; ++frame) {
        writer.Append({0x0001, false, {40 * frame}, frame});
        Recording recording;
        ASSERT_TRUE(Recording::Parse(Bytes(path), path, &recording, &error)) << error;
        ASSERT_EQ(recording.frames.size(), frame);
        EXPECT_EQ(recording.frames.back().check, frame);
    }
    EXPECT_TRUE(writer.Finish(true, &error)) << error;
}

// In a child process whose files may not grow past 4 KiB, as on a full disk
// (its standard error, a file too, takes the same limit): ten frames of 1009
// bytes after the header, of which four fit. The failing write is told at
// once, the game goes on appending, and Finish says what the file keeps.
[[noreturn]] void RecordOnAFullDisk(const std::string& path) {
    const rlimit small = {4096, 4096};
    setrlimit(RLIMIT_FSIZE, &small);
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
    RecordingWriter writer;
    std::string error;
    if (!writer.Open(path, &error)) std::_Exit(2);
    for (uint32_t frame = 1; frame <= 10; ++frame) {
        writer.Append({0, false, std::vector<uint32_t>(250, frame), frame});
        if (frame == 4) std::fprintf(stderr, "after frame 4\n");
    }
    const bool finished = writer.Finish(true, &error);
    std::fprintf(stderr, "%s\n", error.c_str());
    std::_Exit(finished ? 1 : 0);
}

TEST_F(RecordingFile, AFullDiskIsToldWhenItHappensAndTheWrittenFramesStay) {
    const std::string path = (folder / "full.qnr").string();
    EXPECT_EXIT(RecordOnAFullDisk(path), testing::ExitedWithCode(0),
                "after frame 4\n"
                "QuarnetDemo: .*full.qnr: cannot be written \\(File too large\\); the game plays "
                "on, and the recording keeps its first 4 frames\n"
                ".*full.qnr: could not be written completely \\(File too large\\); it keeps its "
                "first 4 frames, without its end mark");
    Recording recording;
    std::string error;
    ASSERT_TRUE(Recording::Load(path, &recording, &error)) << error;
    EXPECT_TRUE(recording.cutShort);
    EXPECT_EQ(recording.frames.size(), 4u);
}

// Whatever stands in a recording's place that is no regular file of a
// recording's size is refused at once with its name and what it is: no
// exception, no wait on a FIFO, no endless or huge read.
TEST_F(RecordingFile, WhatIsNoRecordingSizedFileIsRefusedUnread) {
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
        std::string said;
    } cases[] = {
        {"folder.qnr", [](const std::string& at) { fs::create_directory(at); },
         "cannot be read (it is a folder)"},
        {"fifo.qnr", [](const std::string& at) { ASSERT_EQ(mkfifo(at.c_str(), 0644), 0); },
         "cannot be read (it is a FIFO, not a regular file)"},
        {"zero.qnr", [](const std::string& at) { fs::create_symlink("/dev/zero", at); },
         "cannot be read (it is a device, not a regular file)"},
        {"huge.qnr",
         [](const std::string& at) {
             std::ofstream(at) << "QNRC";
             fs::resize_file(at, 1ull << 30);  // sparse: no disk taken
         },
         "cannot be read (it is 1073741824 bytes, more than the " +
             std::to_string(Recording::LargestFileBytes) + " it may be)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (folder / c.name).string();
        c.make(path);
        Recording recording;
        std::string error;
        EXPECT_FALSE(Recording::Load(path, &recording, &error));
        EXPECT_EQ(error, path + ": " + c.said);
    }
}

TEST_F(RecordingFile, AMissingFileIsNamed) {
    Recording recording;
    std::string error;
    const std::string path = (folder / "nowhere.qnr").string();
    EXPECT_FALSE(Recording::Load(path, &recording, &error));
    EXPECT_NE(error.find(path + ": cannot be read"), std::string::npos) << error;
}

}  // namespace
