#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "LevelTestFiles.h"
#include "game/Level.h"
#include "game/LevelFile.h"
#include "platform/Host.h"

namespace {

class LevelFileTest : public ::testing::Test {
protected:
    void SetUp() override { platform::host::ClearMessageBoxes(); }

    // One record with a distinct value in every field, at the file's offsets.
    static std::vector<uint8_t> EveryFieldImage() {
        std::vector<uint8_t> bytes = LevelImage(1, 1);
        uint8_t* r = bytes.data() + 4;
        for (int i = 0; i < 15; ++i) {
            PutInt(bytes, 4 + 8 * i, 100 + i);
            r[8 * i + 4] = uint8_t(i % 2);
        }
        r[120] = 1;
        PutInt(bytes, 4 + 121, 13);
        PutInt(bytes, 4 + 125, 80);
        PutInt(bytes, 4 + 129, -7);
        PutInt(bytes, 4 + 133, 200);
        r[137] = 2;
        PutInt(bytes, 4 + 138, 43);
        PutInt(bytes, 4 + 142, 9);
        PutInt(bytes, 4 + 146, 0x12345678);
        PutInt(bytes, 4 + 150, 310);
        r[154] = 1;
        PutInt(bytes, 4 + 155, 0x04030201);
        r[159] = 0x7F;
        return bytes;
    }

    void ExpectRefused(const std::string& path, const std::string& problem) {
        ASSERT_FALSE(level.LoadLevel(path.c_str()));
        EXPECT_EQ(level.records, nullptr);
        EXPECT_EQ(level.recordCount, 0);
        const auto& boxes = platform::host::MessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "Meldung");
        EXPECT_EQ(boxes[0].text.rfind(path + ": ", 0), 0u) << boxes[0].text;
        EXPECT_NE(boxes[0].text.find(problem), std::string::npos) << boxes[0].text;
    }

    Level level;
};

TEST_F(LevelFileTest, ReadsEveryFieldAtItsOffset) {
    ASSERT_TRUE(level.LoadLevel(WriteLevelTestFile("fields.qnl", EveryFieldImage()).c_str()));
    ASSERT_EQ(level.recordCount, 1);
    const LevelRecord& r = level.records[0];
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(r.typeCount[i], 100 + i);
        EXPECT_EQ(r.typeUsed[i], i % 2);
    }
    EXPECT_EQ(r.text1Shown, 1);
    EXPECT_EQ(r.text1, 13);
    EXPECT_EQ(r.text1Size, 80);
    EXPECT_EQ(r.spare1, -7);
    EXPECT_EQ(r.text1Y, 200);
    EXPECT_EQ(r.text2Shown, 2);
    EXPECT_EQ(r.text2, 43);
    EXPECT_EQ(r.text2Size, 9);
    EXPECT_EQ(r.spare2, 0x12345678);
    EXPECT_EQ(r.text2Y, 310);
    EXPECT_EQ(r.isTextStep, 1);
    // Four bytes of spare4 first, then the one byte of spare3.
    EXPECT_EQ(r.spare4, 0x04030201);
    EXPECT_EQ(r.spare3, 0x7F);
    EXPECT_TRUE(platform::host::MessageBoxes().empty());

    const std::vector<uint8_t> image = EveryFieldImage();
    std::vector<uint8_t> encoded(LevelRecordSize);
    EncodeLevelRecord(r, encoded.data());
    EXPECT_EQ(encoded, std::vector<uint8_t>(image.begin() + 4, image.end()));
}

TEST_F(LevelFileTest, OnlyTheFirstByteOfATypeFlagCounts) {
    std::vector<uint8_t> bytes = LevelImage(1, 1);
    PutInt(bytes, 4 + 4 + 8 * 2, 1);
    PutInt(bytes, 4 + 4 + 8 * 3, 256);
    ASSERT_TRUE(level.LoadLevel(WriteLevelTestFile("flags.qnl", bytes).c_str()));
    EXPECT_EQ(level.records[0].typeUsed[2], 1);
    EXPECT_EQ(level.records[0].typeUsed[3], 0);
}

TEST_F(LevelFileTest, ANewLoadReplacesTheRecords) {
    ASSERT_TRUE(level.LoadLevel(WriteLevelTestFile("one.qnl", LevelImage(1, 1)).c_str()));
    ASSERT_TRUE(level.LoadLevel(WriteLevelTestFile("three.qnl", LevelImage(3, 3)).c_str()));
    EXPECT_EQ(level.recordCount, 3);
    level.FreeLevel();
    EXPECT_EQ(level.records, nullptr);
    EXPECT_EQ(level.recordCount, 0);
}

// Root may open any file for writing, so as root the load runs under an
// unprivileged user that owns the file but may only read it.
class UnprivilegedWhileRoot {
public:
    static constexpr uid_t Nobody = 65534;
    explicit UnprivilegedWhileRoot(const std::string& ownedFile) : root(geteuid() == 0) {
        if (!root) return;
        // The scratch folder is its owner's alone (mkdtemp): let the other user reach the file.
        std::filesystem::permissions(std::filesystem::path(ownedFile).parent_path(),
                                     std::filesystem::perms::others_exec,
                                     std::filesystem::perm_options::add);
        EXPECT_EQ(chown(ownedFile.c_str(), Nobody, Nobody), 0);
        EXPECT_EQ(setegid(Nobody), 0);
        EXPECT_EQ(seteuid(Nobody), 0);
    }
    ~UnprivilegedWhileRoot() {
        if (!root) return;
        EXPECT_EQ(seteuid(0), 0);
        EXPECT_EQ(setegid(0), 0);
    }

private:
    bool root;
};

TEST_F(LevelFileTest, ReadOnlyFileLoads) {
    const std::string path = WriteLevelTestFile("readonly.qnl", LevelImage(2, 2));
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    {
        const UnprivilegedWhileRoot user(path);
        EXPECT_EQ(std::fopen(path.c_str(), "r+b"), nullptr);  // the file is really read-only
        EXPECT_TRUE(level.LoadLevel(path.c_str()));
    }
    EXPECT_EQ(level.recordCount, 2);
}

TEST_F(LevelFileTest, RefusesBrokenFilesAndKeepsNothing) {
    auto withText = [](size_t at, int32_t index) {
        std::vector<uint8_t> bytes = LevelImage(2, 2);
        bytes[4 + 160 + at - 1] = 1;  // the shown flag before the index
        PutInt(bytes, 4 + 160 + at, index);
        return bytes;
    };
    // A shown line of text 0 at size 10, y 100, with one field set to `value`.
    auto withLine = [](size_t at, int32_t value) {
        std::vector<uint8_t> bytes = LevelImage(2, 2);
        for (size_t line : {size_t(120), size_t(137)}) {
            bytes[4 + 160 + line] = 1;
            PutInt(bytes, 4 + 160 + line + 5, 10);
            PutInt(bytes, 4 + 160 + line + 13, 100);
        }
        PutInt(bytes, 4 + 160 + at, value);
        return bytes;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* problem;
    };
    const Case cases[] = {
        {"empty.qnl", {}, "Datei zu kurz"},
        {"three-bytes.qnl", {1, 0, 0}, "Datei zu kurz"},
        {"no-steps.qnl", LevelImage(0, 0), "keine Schritte"},
        {"negative.qnl", LevelImage(-1, 1), "ung\xFCltige Anzahl der Schritte (-1)"},
        {"short.qnl",
         [] {
             auto b = LevelImage(3, 2);
             b.pop_back();
             return b;
         }(),
         "Datei zu kurz (323 Bytes, 3 Schritte brauchen 484)"},
        {"long.qnl", LevelImage(1, 2), "Datei zu lang (324 Bytes, 1 Schritte brauchen 164)"},
        // A count far beyond any script's: some other file.
        {"huge-count.qnl", LevelImage(0x7FFFFFFF, 1),
         "keine Skriptdatei (sie nennt 2147483647 Schritte, ein Skript hat h\xF6"
         "chstens 100000)"},
        {"wave.qnl",
         {'R', 'I', 'F', 'F', 0x7C, 0x29, 0, 0, 'W', 'A', 'V', 'E'},
         "keine Skriptdatei (sie nennt 1179011410 Schritte"},
        {"text1.qnl", withText(121, 44), "Schritt 2 von 2: Text 44 gibt es nicht (0 bis 43)"},
        {"text2.qnl", withText(138, -1), "Schritt 2 von 2: Text -1 gibt es nicht"},
        // Sizes and tops that would overflow the drawing, or show nothing.
        {"size-huge.qnl", withLine(125, 0x40000000),
         "Schritt 2 von 2: Textgr\xF6\xDF"
         "e 1073741824"},
        {"size-max.qnl", withLine(142, 0x7FFFFFFF),
         "Textgr\xF6\xDF"
         "e 2147483647 au\xDF"
         "erhalb von 1 bis 600"},
        {"size-zero.qnl", withLine(125, 0),
         "Textgr\xF6\xDF"
         "e 0"},
        {"size-601.qnl", withLine(142, 601),
         "Textgr\xF6\xDF"
         "e 601"},
        {"top-below.qnl", withLine(133, 600),
         "Textzeile bei y 600 au\xDF"
         "erhalb von 0 bis 599"},
        {"top-above.qnl", withLine(150, -1), "Textzeile bei y -1"},
        {"top-huge.qnl", withLine(133, 0x7FFFFFFF), "Textzeile bei y 2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(level.LoadLevel(WriteLevelTestFile("good.qnl", LevelImage(1, 1)).c_str()));
        platform::host::ClearMessageBoxes();
        ExpectRefused(WriteLevelTestFile(c.name, c.bytes), c.problem);
        platform::host::ClearMessageBoxes();
    }
    ExpectRefused(LevelTestPath("missing.qnl"), "Datei fehlt");
}

// In a child process: loads the script at `path` with a time and memory
// limit, and ends with 0 when it was refused and said so in one box.
[[noreturn]] void LoadWithinLimits(const std::string& path, const char* problem) {
    alarm(20);  // reading an endless file whole never ends
#if !defined(__SANITIZE_ADDRESS__)
    const rlim_t limit = rlim_t(1) << 30;  // nor does the memory it takes
    const rlimit memory = {limit, limit};
    setrlimit(RLIMIT_AS, &memory);
#endif
    Level level;
    const bool loaded = level.LoadLevel(path.c_str());
    const auto& boxes = platform::host::MessageBoxes();
    const bool told = boxes.size() == 1 && boxes[0].text.find(problem) != std::string::npos;
    std::_Exit(!loaded && told ? 0 : 1);
}

// Whatever stands in the script's place that is no regular file of a
// script's size is refused at once, with what it is: nothing waits on a FIFO
// or reads an endless device or a huge file whole.
TEST_F(LevelFileTest, WhatIsNoScriptSizedFileIsRefusedWithoutReadingIt) {
    namespace fs = std::filesystem;
    const std::string endless = LevelTestPath("endless.qnl");
    const std::string fifo = LevelTestPath("fifo.qnl");
    const std::string folder = LevelTestPath("folder.qnl");
    const std::string huge = LevelTestPath("huge.qnl");
    for (const std::string& path : {endless, fifo, folder, huge}) fs::remove_all(path);
    fs::create_symlink("/dev/zero", endless);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    fs::create_directory(folder);
    WriteLevelTestFile("huge.qnl", LevelImage(1, 1));
    fs::resize_file(huge, 1ull << 30);  // sparse: no disk taken
    EXPECT_EXIT(LoadWithinLimits(endless, "sondern ein Ger\xE4t"), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(LoadWithinLimits(fifo, "sondern eine FIFO"), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(LoadWithinLimits(folder, "ein Ordner, keine Datei"), testing::ExitedWithCode(0),
                "");
    EXPECT_EXIT(LoadWithinLimits(huge, "Datei zu gro\xDF (1073741824 Bytes"),
                testing::ExitedWithCode(0), "");
}

TEST_F(LevelFileTest, AHiddenTextMayHoldAnyIndex) {
    std::vector<uint8_t> bytes = LevelImage(1, 1);
    PutInt(bytes, 4 + 121, 999);
    PutInt(bytes, 4 + 138, -5);
    PutInt(bytes, 4 + 125, 0x7FFFFFFF);  // nor any size or top: it is never drawn
    PutInt(bytes, 4 + 133, -7);
    ASSERT_TRUE(level.LoadLevel(WriteLevelTestFile("hidden.qnl", bytes).c_str()));
    EXPECT_EQ(level.records[0].text1, 999);
}

}  // namespace
