#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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
    EXPECT_EQ(OpenFileForReading("data\\x.bin", 1024), nullptr);
    for (const char* content : {"first, longer", "second"})
        ASSERT_TRUE(WriteNew("data\\x.bin", content));
    EXPECT_TRUE(FileExists("data\\x.bin"));
    EXPECT_TRUE(std::filesystem::exists(folder / "data" / "x.bin"));
    FILE* in = OpenFileForReading("data\\x.bin", 1024);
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
    EXPECT_EQ(OpenFileForReading("data\\y.bin", 1024), nullptr);
    FILE* again = OpenFileForReading("data\\y.bin", 1024);
    EXPECT_NE(again, nullptr);
    std::fclose(again);
    FailNext(Op::CreateFile, ErrGeneric);
    EXPECT_FALSE(WriteNew("data\\z.bin", "z"));
    EXPECT_FALSE(FileExists("data\\z.bin"));
}

// Whatever stands where a file is read, the reader refuses it at once with
// the reason and reads no more than its bound: nothing waits on a FIFO, reads
// a device or a folder, or takes a huge file into memory.
TEST_F(Files, OnlyRegularFilesWithinTheBoundAreRead) {
    const std::filesystem::path data = folder / "data";
    std::ofstream(data / "small.bin") << "twelve bytes";
    std::ofstream(data / "large.bin") << std::string(2000, 'x');
    std::filesystem::create_directory(data / "folder.bin");
    ASSERT_EQ(mkfifo((data / "fifo.bin").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", data / "zero.bin");
    struct Case {
        const char* name;
        FileRefusal refusal;
        FileKind kind;
        const char* said;
    };
    const Case cases[] = {
        {"small.bin", FileRefusal::None, FileKind::Regular, "it was read"},
        {"missing.bin", FileRefusal::Missing, FileKind::Regular, "there is no such file"},
        {"folder.bin", FileRefusal::Folder, FileKind::Folder, "it is a folder"},
        {"fifo.bin", FileRefusal::NotRegular, FileKind::Fifo, "it is a FIFO, not a regular file"},
        {"zero.bin", FileRefusal::NotRegular, FileKind::Device,
         "it is a device, not a regular file"},
        {"large.bin", FileRefusal::TooLarge, FileKind::Regular,
         "it is 2000 bytes, more than the 1024 it may be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (data / c.name).string();
        FileCheck check;
        std::vector<uint8_t> bytes;
        EXPECT_EQ(ReadRegularFile(path, 1024, &bytes, &check), c.refusal == FileRefusal::None);
        EXPECT_EQ(check.refusal, c.refusal);
        EXPECT_EQ(check.kind, c.kind);
        EXPECT_EQ(RefusalText(check), c.said);
        EXPECT_EQ(bytes.size(), c.refusal == FileRefusal::None ? 12u : 0u);
        // The same through a game name, opened for the caller to read.
        const std::string gameName = std::string("data\\") + c.name;
        FILE* file = OpenFileForReading(gameName.c_str(), 1024, &check);
        EXPECT_EQ(file != nullptr, c.refusal == FileRefusal::None);
        EXPECT_EQ(check.refusal, c.refusal);
        if (file != nullptr) std::fclose(file);
    }
}

// A file the reader may not read is told apart from a missing one (root
// reads everything, so as root the test reads as nobody).
TEST_F(Files, AFileWithoutReadPermissionIsSaidToBeSo) {
    const std::filesystem::path secret = folder / "data" / "secret.bin";
    std::ofstream(secret) << "mine";
    std::filesystem::permissions(secret, std::filesystem::perms::owner_write);
    std::filesystem::permissions(folder, std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    std::filesystem::permissions(folder / "data", std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(seteuid(65534), 0);
    }
    FileCheck check;
    std::vector<uint8_t> bytes;
    const bool read = ReadRegularFile(secret.string(), 1024, &bytes, &check);
    if (root) {
        ASSERT_EQ(seteuid(0), 0);
    }
    EXPECT_FALSE(read);
    EXPECT_EQ(check.refusal, FileRefusal::NoPermission);
    EXPECT_EQ(RefusalText(check), "permission denied");
}

}  // namespace
