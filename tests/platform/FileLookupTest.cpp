// Where the file layer finds the game's files: the player's data folder, the working folder, then
// beside the program, then the installed data folder; where it writes them when the working folder
// refuses; and which names it never looks for elsewhere.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "files/FileFolders.h"
#include "platform/Display.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "support/Scratch.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A fixture that gives each test its own tree of folders under a scratch root and moves the
// process into `work`. The working folder and the folders handed to the host layer are shared by
// the whole process, so TearDown has to put them back or the next test would look in a deleted
// tree.
class FileLookup : public ::testing::Test {
protected:
    void SetUp() override {
        host::ResetHeadless();
        root = FreshScratchFolder("lookup");
        work = root / "work";
        program = root / "inst" / "bin";
        installed = root / "share" / "quarnet-demo";
        chosen = root / "mine";
        pictures = root / "home" / "Bilder";
        fs::remove_all(root);
        // The chosen and pictures folders are deliberately not made here: one test checks that an
        // ordinary write leaves the pictures folder unmade, another that a fallback write makes
        // it.
        for (const fs::path& folder : {work, program, installed}) fs::create_directories(folder);
        previous = fs::current_path();
        fs::current_path(work);
        // The list order matters: the program's folder comes before the installed one, and the
        // lookup test expects them to be tried in that order.
        host::SetFileFolders({program.string(), installed.string()}, pictures.string());
    }
    void TearDown() override {
        // Step out of the tree before it is deleted. `previous` is an absolute path, so this works
        // even when a test has already removed the folder it stood in.
        fs::current_path(previous);
        SetFirstDataFolder("");
        fs::remove_all(root);
        host::ResetHeadless();
    }

    // Makes missing parent folders first, since an ofstream cannot create them. The stream is a
    // temporary, closed at the end of its statement, so the text is on disk when this returns.
    static void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // A file that cannot be opened reads as an empty string, so a missing file shows up as a
    // failed comparison in the caller.
    static std::string Text(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // What reading the game name gives, or nothing when it is not found.
    static std::optional<std::string> ReadBack(const char* gameName) {
        // 1024 is the largest file the reader will accept, not the amount read. The buffer below
        // takes 64 bytes, enough for the short texts these tests write; longer ones would come
        // back cut.
        FILE* file = OpenFileForReading(gameName, 1024);
        if (file == nullptr) return std::nullopt;
        char buffer[64] = {};
        const size_t length = std::fread(buffer, 1, sizeof buffer, file);
        std::fclose(file);
        return std::string(buffer, length);
    }

    // Writes a file under its game name; false when it cannot be created.
    static bool Create(const char* gameName, const std::string& text) {
        NewFile file;
        std::string problem;
        if (!BeginNewFile(gameName, &file, &problem)) return false;
        std::fputs(text.c_str(), file.file);
        // `true` declares the content complete, so the file may appear under its name. The reason
        // for a failure is dropped, as callers only need to know whether it worked.
        return FinishNewFile(&file, true, &problem);
    }

    fs::path root, work, program, installed, chosen, pictures, previous;
};

// Each row places copies whose text names their own folder, so the text read back tells which copy
// won. Row five, for example, has copies in work and installed and must read "work".
TEST_F(FileLookup, TheFirstFolderThatHasTheFileIsRead) {
    struct Case {
        bool inChosen, inWork, besideProgram, inInstalled;
        const char* found;
    };
    const Case cases[] = {
        {true, true, true, true, "chosen"},    {false, true, true, true, "work"},
        {false, false, true, true, "program"}, {false, false, false, true, "installed"},
        {false, true, false, true, "work"},    {true, false, false, false, "chosen"},
        {false, false, false, false, nullptr},
    };
    SetFirstDataFolder(chosen.string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.found != nullptr ? c.found : "nowhere");
        // Copies from the row before must go first. Otherwise the one the first row puts in
        // `chosen` would win every later row.
        for (const fs::path& folder : {chosen, work, program, installed})
            fs::remove_all(folder / "data");
        if (c.inChosen) Write(chosen / "data" / "laser.qnw", "chosen");
        if (c.inWork) Write(work / "data" / "laser.qnw", "work");
        if (c.besideProgram) Write(program / "data" / "laser.qnw", "program");
        if (c.inInstalled) Write(installed / "data" / "laser.qnw", "installed");

        const std::optional<std::string> read = ReadBack("data\\laser.qnw");
        EXPECT_EQ(read.has_value(), c.found != nullptr);
        // Testing `read` again keeps a missing file from dereferencing an empty optional; the
        // expectation above has already reported it.
        if (c.found != nullptr && read) {
            EXPECT_EQ(*read, c.found);
        }
        // FileExists must agree with the reader in every row, or the game could be told that a
        // file is there and then fail to open it.
        EXPECT_EQ(FileExists("data\\laser.qnw"), c.found != nullptr);
    }
}

TEST_F(FileLookup, PicturesAreFoundInTheInstalledFolder) {
    fs::create_directories(installed / "data");
    fs::copy_file(fs::path(QN_FIXTURE_DIR) / "bits24.bmp", installed / "data" / "bSplash.bmp");
    Image* image = nullptr;
    ASSERT_EQ(LoadBitmapImage("data\\bSplash.bmp", &image), Ok);
    // The fixture picture is 9 pixels wide, so the width shows that its header was really read
    // through the lookup.
    EXPECT_EQ(image->Width(), 9);
    image->Release();
    // A name that is found comes back as the full path of the copy in use. One found nowhere comes
    // back only with its slashes translated, joined to no folder.
    EXPECT_EQ(FindFileForReading("data\\bSplash.bmp"),
              (installed / "data" / "bSplash.bmp").string());
    EXPECT_EQ(FindFileForReading("data\\bLogo.bmp"),
              "data/bLogo.bmp");  // errors name the game's file
}

TEST_F(FileLookup, OnlyTheGamesRelativeNamesLeaveTheWorkingFolder) {
    // This file lies one level above the program's folder, so a ".." joined to that folder would
    // reach it. Writing x.bin also creates bin/data, without which data/../../outside.bin would
    // fail merely because a folder was missing.
    Write(root / "inst" / "outside.bin", "outside");
    Write(program / "data" / "x.bin", "program");
    Write(program / "a..b.bin", "dots in a name");
    const std::string absolute = (root / "inst" / "outside.bin").string();
    struct Case {
        std::string name;
        const char* found;
    };
    const Case cases[] = {
        {"..\\outside.bin", nullptr},  // from bin/ up into inst/
        {"data\\..\\..\\outside.bin", nullptr},
        {"data/../../outside.bin", nullptr},
        {"/data/x.bin", nullptr},  // absolute: never joined to a folder
        {"", nullptr},
        {"a..b.bin", "dots in a name"},
        {"./data/x.bin", "program"},
        {absolute, "outside"},  // opened as given, as before
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> read = ReadBack(c.name.c_str());
        EXPECT_EQ(read.has_value(), c.found != nullptr);
        if (c.found != nullptr && read) {
            EXPECT_EQ(*read, c.found);
        }
        EXPECT_EQ(FileExists(c.name.c_str()), c.found != nullptr);
    }
}

TEST_F(FileLookup, WritesGoToTheWorkingFolderWhileItTakesThem) {
    ASSERT_TRUE(Create("0Shot.bmp", "shot"));
    EXPECT_TRUE(fs::exists(work / "0Shot.bmp"));
    EXPECT_FALSE(fs::exists(pictures));
    // A name that is only beside the program is not overwritten there.
    Write(program / "1Shot.bmp", "program's");
    // Reading this name would find the copy beside the program, so a writer that reused the
    // reading lookup would replace that copy instead of making a new one in `work`.
    ASSERT_TRUE(Create("1Shot.bmp", "new"));
    EXPECT_EQ(Text(work / "1Shot.bmp"), "new");
    EXPECT_EQ(Text(program / "1Shot.bmp"), "program's");
}

TEST_F(FileLookup, AWorkingFolderThatRefusesWritesSendsThemToThePictures) {
    // Still the working folder, but gone with its parent: nothing can be made
    // in it or beside it, not even by root.
    fs::create_directories(root / "gone" / "work");
    // The process keeps a deleted folder as its working folder, but the system refuses to create
    // entries in it. Taking write permission away would not do, since root ignores it.
    fs::current_path(root / "gone" / "work");
    fs::remove_all(root / "gone");

    ASSERT_TRUE(Create("0Shot.bmp", "shot"));  // the pictures folder is made
    EXPECT_EQ(Text(pictures / "0Shot.bmp"), "shot");
    // The screenshot counter sees the name as taken and picks the next one.
    EXPECT_TRUE(FileExists("0Shot.bmp"));
    EXPECT_FALSE(FileExists("1Shot.bmp"));

    // Joined to the pictures folder this would land in home/.
    EXPECT_FALSE(Create("..\\escaped.bmp", "x"));
    // home/ exists by now, because the pictures folder was made inside it, so a joined name really
    // could have been written there.
    EXPECT_FALSE(fs::exists(root / "home" / "escaped.bmp"));

    host::SetFileFolders({}, "");  // no pictures folder to fall back to
    EXPECT_FALSE(Create("2Shot.bmp", "x"));
}

TEST(PicturesFolder, FromTheUserDirsFile) {
    struct Case {
        const char* text;
        const char* folder;
    };
    // The rows fix the parsing rules: the last assignment wins, leading blanks and CRLF are
    // accepted, and a closing slash is dropped, so "$HOME/" gives /home/p. Comments, relative
    // paths and names that merely begin with $HOME are passed over, which leaves the default,
    // Pictures under the home folder.
    const Case cases[] = {
        {"", "/home/p/Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/p/Bilder"},
        {"# written by xdg-user-dirs\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_PICTURES_DIR=\"/srv/shots\"\n",
         "/srv/shots"},
        {"  XDG_PICTURES_DIR=\"$HOME/A\"\r\nXDG_PICTURES_DIR=\"$HOME/B\"\r\n", "/home/p/B"},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/p"},
        {"#XDG_PICTURES_DIR=\"/srv/shots\"\n", "/home/p/Pictures"},
        {"XDG_PICTURES_DIR=\"relative/shots\"\n", "/home/p/Pictures"},
        {"XDG_PICTURES_DIR=\"$HOMEWORK/shots\"\n", "/home/p/Pictures"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", "/home/p/Pictures"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(filefolders::PicturesFolderFrom(c.text, "/home/p"), c.folder) << c.text;
}

TEST(PicturesFolder, FromTheEnvironment) {
    const fs::path home = FreshScratchFolder("home");
    fs::create_directories(home / ".config");
    fs::create_directories(home / "config");
    std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    std::ofstream(home / "config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
    // The values are copied because setenv may invalidate what getenv returned. After that
    // `oldConfig` serves only to tell an unset variable from an empty one when it is restored.
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome != nullptr ? oldHome : "";
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string savedConfig = oldConfig != nullptr ? oldConfig : "";

    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    // The two settings files name different folders, so the answer shows which was read: .config
    // under HOME while XDG_CONFIG_HOME is unset, otherwise the folder that variable names.
    EXPECT_EQ(filefolders::PicturesFolder(), (home / "Bilder").string());
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    EXPECT_EQ(filefolders::PicturesFolder(), (home / "Fotos").string());
    // A FIFO in its place is not waited on: the default folder, at once.
    fs::remove(home / "config" / "user-dirs.dirs");
    // An ordinary open for reading blocks on a FIFO until a writer comes. None ever does here, so
    // a reader that waited would hang the test.
    ASSERT_EQ(mkfifo((home / "config" / "user-dirs.dirs").c_str(), 0644), 0);
    EXPECT_EQ(filefolders::PicturesFolder(), (home / "Pictures").string());
    setenv("HOME", "not/absolute", 1);
    EXPECT_EQ(filefolders::PicturesFolder(), "");

    setenv("HOME", savedHome.c_str(), 1);
    if (oldConfig != nullptr) setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(home);
}

TEST(ProgramFolder, IsTheFolderOfTheRunningProgram) {
    const std::string folder = filefolders::ProgramFolder();
    ASSERT_FALSE(folder.empty());
    // Looks for the test binary by its file name, so renaming that build target means changing
    // this line too.
    EXPECT_TRUE(fs::exists(fs::path(folder) / "platform_tests")) << folder;
}

}  // namespace
