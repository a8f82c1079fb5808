#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/Faults.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "support/Scratch.h"

using namespace platform;

namespace {

class Files : public ::testing::Test {
protected:
    void SetUp() override {
        host::ResetHeadless();
        folder = FreshScratchFolder("files");
        std::filesystem::create_directories(folder / "data");
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder);
    }
    void TearDown() override {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder, previous;
};

TEST_F(Files, BackslashesBecomeSlashes) {
    EXPECT_EQ(TranslatePath("data\\laser.qnw"), "data/laser.qnw");
    EXPECT_EQ(TranslatePath("a\\b\\c"), "a/b/c");
    EXPECT_EQ(TranslatePath("0Shot.bmp"), "0Shot.bmp");
    EXPECT_EQ(TranslatePath(nullptr), "");
}

// Writes `content` as a new file; false when it cannot be made.
bool WriteNew(const char* gameName, const char* content) {
    NewFile file;
    std::string problem;
    if (!BeginNewFile(gameName, &file, &problem)) return false;
    std::fputs(content, file.file);
    return FinishNewFile(&file, true, &problem);
}

TEST_F(Files, WritesAnewReadsBackAndFindsFilesByTheGamesName) {
    EXPECT_FALSE(FileExists("data\\x.bin"));
    EXPECT_EQ(OpenFileForReading("data\\x.bin"), nullptr);
    for (const char* content : {"first, longer", "second"})
        ASSERT_TRUE(WriteNew("data\\x.bin", content));
    EXPECT_TRUE(FileExists("data\\x.bin"));
    EXPECT_TRUE(std::filesystem::exists(folder / "data" / "x.bin"));
    FILE* in = OpenFileForReading("data\\x.bin");
    ASSERT_NE(in, nullptr);
    char buffer[32] = {};
    std::fread(buffer, 1, sizeof buffer - 1, in);
    std::fclose(in);
    EXPECT_STREQ(buffer, "second");  // created anew, not overwritten in place
    EXPECT_FALSE(FileExists(nullptr));
    EXPECT_FALSE(WriteNew(nullptr, "x"));
}

// Until it is finished the file is not there under its name; one that failed
// or was not complete leaves nothing behind, and says why.
TEST_F(Files, ANewFileIsThereWholeOrNotAtAll) {
    NewFile file;
    std::string problem;
    ASSERT_TRUE(BeginNewFile("data\\w.bin", &file, &problem));
    std::fputs("half", file.file);
    EXPECT_FALSE(std::filesystem::exists(folder / "data" / "w.bin"));
    EXPECT_FALSE(FinishNewFile(&file, false, &problem));
    EXPECT_FALSE(problem.empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "data"),
                            std::filesystem::directory_iterator()),
              0);

    // A write that fails on the way (here the device is full).
    ASSERT_TRUE(BeginNewFile("data\\full.bin", &file, &problem));
    std::fclose(file.file);
    file.file = std::fopen("/dev/full", "wb");
    ASSERT_NE(file.file, nullptr);
    std::fputs("more than fits", file.file);
    problem.clear();
    EXPECT_FALSE(FinishNewFile(&file, true, &problem));
    EXPECT_EQ(problem, std::strerror(ENOSPC));
    EXPECT_FALSE(std::filesystem::exists(folder / "data" / "full.bin"));
    EXPECT_FALSE(std::filesystem::exists(file.writingPath));
}

TEST_F(Files, OpeningAndCreatingCanBeMadeToFail) {
    ASSERT_TRUE(WriteNew("data\\y.bin", "y"));
    FailNext(Op::OpenFile, ErrNotFound);
    EXPECT_EQ(OpenFileForReading("data\\y.bin"), nullptr);
    FILE* again = OpenFileForReading("data\\y.bin");
    EXPECT_NE(again, nullptr);
    std::fclose(again);
    FailNext(Op::CreateFile, ErrGeneric);
    EXPECT_FALSE(WriteNew("data\\z.bin", "z"));
    EXPECT_FALSE(FileExists("data\\z.bin"));
}

}  // namespace
