#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/Faults.h"
#include "platform/Files.h"
#include "platform/Host.h"

using namespace platform;

namespace {

class Files : public ::testing::Test {
protected:
    void SetUp() override {
        host::ResetHeadless();
        // One folder per process: CTest runs these tests side by side.
        folder = std::filesystem::temp_directory_path() /
                 ("quarnet-files-test-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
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

TEST_F(Files, WritesAnewReadsBackAndFindsFilesByTheGamesName) {
    EXPECT_FALSE(FileExists("data\\x.bin"));
    EXPECT_EQ(OpenFileForReading("data\\x.bin"), nullptr);
    for (const char* content : {"first, longer", "second"}) {
        FILE* out = CreateFileForWriting("data\\x.bin");
        ASSERT_NE(out, nullptr);
        std::fputs(content, out);
        std::fclose(out);
    }
    EXPECT_TRUE(FileExists("data\\x.bin"));
    EXPECT_TRUE(std::filesystem::exists(folder / "data" / "x.bin"));
    FILE* in = OpenFileForReading("data\\x.bin");
    ASSERT_NE(in, nullptr);
    char buffer[32] = {};
    std::fread(buffer, 1, sizeof buffer - 1, in);
    std::fclose(in);
    EXPECT_STREQ(buffer, "second");   // created anew, not overwritten in place
    EXPECT_FALSE(FileExists(nullptr));
    EXPECT_EQ(CreateFileForWriting(nullptr), nullptr);
}

TEST_F(Files, OpeningAndCreatingCanBeMadeToFail) {
    std::fclose(CreateFileForWriting("data\\y.bin"));
    FailNext(Op::OpenFile, ErrNotFound);
    EXPECT_EQ(OpenFileForReading("data\\y.bin"), nullptr);
    FILE* again = OpenFileForReading("data\\y.bin");
    EXPECT_NE(again, nullptr);
    std::fclose(again);
    FailNext(Op::CreateFile, ErrGeneric);
    EXPECT_EQ(CreateFileForWriting("data\\z.bin"), nullptr);
    EXPECT_FALSE(FileExists("data\\z.bin"));
}

}  // namespace
