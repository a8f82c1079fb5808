// The program's frame log: a new file or a device, never a file that holds
// something; a write that fails is told at once, and the end says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "shell/FrameLog.h"
#include "support/Scratch.h"

namespace {

std::string Text(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

const FrameState aFrame = {12, 0, 3, 3, 100, 60, 2, 1, 4};

TEST(FrameLog, IsANewFileOrADeviceAndNeverOverwritesAFile) {
    const auto folder = FreshScratchFolder("framelog");
    const std::string kept = (folder / "kept.log").string();
    std::ofstream(kept) << "the last run's log";
    FrameLog log;
    std::string error;
    EXPECT_FALSE(log.Open(kept, FrameLog::Creation::NewFileOnly, &error));
    EXPECT_EQ(error, kept + ": exists already; the log never overwrites a file");
    EXPECT_EQ(Text(kept), "the last run's log");

    EXPECT_TRUE(log.Open("/dev/null", FrameLog::Creation::NewFileOnly, &error)) << error;
    log.Frame(aFrame);
    EXPECT_TRUE(log.Close(&error)) << error;

    const std::string fresh = (folder / "new.log").string();
    ASSERT_TRUE(log.Open(fresh, FrameLog::Creation::NewFileOnly, &error)) << error;
    log.Frame(aFrame);
    EXPECT_EQ(Text(fresh), FrameLogLine(aFrame) + "\n");  // on disk before the end
    log.ProgramEnds(12);
    EXPECT_TRUE(log.Close(&error)) << error;
    EXPECT_EQ(Text(fresh), FrameLogLine(aFrame) + "\nthe program ends after frame 12\n");
}

// /dev/full refuses every write, as a full disk does: said once, when the
// first line fails, and again by Close for the end of the program.
TEST(FrameLog, AWriteThatFailsIsToldAtOnceAndAtTheEnd) {
    FrameLog log;
    std::string error;
    ASSERT_TRUE(log.Open("/dev/full", FrameLog::Creation::NewFileOnly, &error)) << error;
    testing::internal::CaptureStderr();
    log.Frame(aFrame);
    const std::string first = testing::internal::GetCapturedStderr();
    EXPECT_EQ(first,
              "QuarnetDemo: /dev/full: the log cannot be written (No space left on device); the "
              "game plays on\n");
    testing::internal::CaptureStderr();
    log.Frame(aFrame);
    log.ProgramEnds(2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(log.Close(&error));
    EXPECT_EQ(error,
              "/dev/full: the log could not be written completely (No space left on device)");
}

}  // namespace
