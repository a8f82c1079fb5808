// The settings file: read back what was saved, defaults and one note for a
// file that is missing or broken, no lost file when a write is cut short or
// the folder takes no files, and the command line laid over it for one run.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/Input.h"
#include "shell/PlayerSettings.h"
#include "shell/SettingsFile.h"
#include "support/Scratch.h"

namespace fs = std::filesystem;

namespace {

// Root writes into read-only folders, so as root this runs as nobody, who may
// pass through the scratch folders but owns none of them.
class AsAnotherUserWhileRoot {
public:
    static constexpr uid_t Nobody = 65534;
    explicit AsAnotherUserWhileRoot(std::initializer_list<fs::path> passable)
        : root(geteuid() == 0) {
        if (!root) return;
        for (const fs::path& folder : passable)
            fs::permissions(folder, fs::perms::others_read | fs::perms::others_exec,
                            fs::perm_options::add);
        EXPECT_EQ(setegid(Nobody), 0);
        EXPECT_EQ(seteuid(Nobody), 0);
    }
    ~AsAnotherUserWhileRoot() {
        if (!root) return;
        EXPECT_EQ(seteuid(0), 0);
        EXPECT_EQ(setegid(0), 0);
    }

private:
    bool root;
};

class SettingsFileTest : public testing::Test {
protected:
    void SetUp() override {
        folder = FreshScratchFolder("settings");
        path = (folder / "quarnet-demo" / "settings.conf").string();
    }
    // A test may have taken the write permission away.
    void TearDown() override {
        if (fs::exists(folder / "quarnet-demo"))
            fs::permissions(folder / "quarnet-demo", fs::perms::owner_all, fs::perm_options::add);
    }

    void Write(const std::string& text) const {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string Text() const {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // The files in the settings folder besides the settings file.
    int OtherFiles() const {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
            count += entry.path() != path ? 1 : 0;
        return count;
    }
    static int Lines(const std::string& text) {
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }

    fs::path folder;
    std::string path;
    const Settings changed{.fullScreen = false,
                           .volume = 35,
                           .integerScaling = true,
                           .pauseOnFocusLoss = false,
                           .keys = {},
                           .windowSize = {1280, 720}};
};

TEST_F(SettingsFileTest, TheDefaultPathFollowsXdgConfigHomeThenHome) {
    const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
    const char* savedHome = std::getenv("HOME");
    const std::string config = savedConfig != nullptr ? savedConfig : "";
    const std::string home = savedHome != nullptr ? savedHome : "";
    setenv("HOME", "/home/pilot", 1);
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(SettingsFile::DefaultPath(), "/cfg/quarnet-demo/settings.conf");
    setenv("XDG_CONFIG_HOME", "relative",
           1);  // not absolute: ignored, as the base directory rules say
    EXPECT_EQ(SettingsFile::DefaultPath(), "/home/pilot/.config/quarnet-demo/settings.conf");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(SettingsFile::DefaultPath(), "/home/pilot/.config/quarnet-demo/settings.conf");
    unsetenv("HOME");
    EXPECT_EQ(SettingsFile::DefaultPath(), "");
    savedConfig != nullptr ? setenv("XDG_CONFIG_HOME", config.c_str(), 1)
                           : unsetenv("XDG_CONFIG_HOME");
    savedHome != nullptr ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

TEST_F(SettingsFileTest, WhatIsSavedIsReadBackAndAPersonsEditsAreRead) {
    SettingsFile file(path);
    std::ostringstream notes;
    ASSERT_TRUE(file.Save(changed, notes));  // the folder is made on the way
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                  fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(SettingsFile(path).Load(notes), changed);
    EXPECT_EQ(notes.str(), "");
    EXPECT_EQ(OtherFiles(), 0);

    Write(
        "# mine\n\n  volume=7  \r\nfullscreen = off\ninteger-scaling = 1\n"
        "window-size = 640 x 480\n");
    const Settings edited = SettingsFile(path).Load(notes);
    EXPECT_EQ(edited, (Settings{.fullScreen = false,
                                .volume = 7,
                                .integerScaling = true,
                                .pauseOnFocusLoss = true,
                                .keys = {},
                                .windowSize = {640, 480}}));
    EXPECT_EQ(notes.str(), "");
}

TEST_F(SettingsFileTest, AMissingFileGivesTheDefaultsAndOneNote) {
    std::ostringstream notes;
    EXPECT_EQ(SettingsFile(path).Load(notes), Settings{});
    EXPECT_EQ(Lines(notes.str()), 1);
    EXPECT_NE(notes.str().find(path), std::string::npos);
    EXPECT_FALSE(fs::exists(path));
}

// Whatever stands in the settings file's place that is no regular file of a
// settings file's size gives the defaults and one note naming it and saying
// what it is, at once (nothing waits on a FIFO or reads a device or a huge
// file whole), and is never written over in that run.
TEST_F(SettingsFileTest, WhatIsNoSettingsFileGivesTheDefaultsAndOneNoteSayingWhat) {
    const struct {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* said;
    } cases[] = {
        {"a folder", [](const std::string& at) { fs::create_directories(at); }, "it is a folder"},
        {"a FIFO", [](const std::string& at) { ASSERT_EQ(mkfifo(at.c_str(), 0644), 0); },
         "it is a FIFO, not a regular file"},
        {"an endless device", [](const std::string& at) { fs::create_symlink("/dev/zero", at); },
         "it is a device, not a regular file"},
        {"a huge file",
         [](const std::string& at) {
             std::ofstream(at) << "volume = 5\n";
             fs::resize_file(at, 10'000'000);
         },
         "it is 10000000 bytes, more than the 65536 it may be"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(fs::path(path).parent_path());
        fs::create_directories(fs::path(path).parent_path());
        c.make(path);
        std::ostringstream notes;
        SettingsFile file(path);
        EXPECT_EQ(file.Load(notes), Settings{});
        EXPECT_EQ(Lines(notes.str()), 1);
        EXPECT_NE(notes.str().find("cannot read " + path + " (" + c.said + ")"), std::string::npos)
            << notes.str();
        EXPECT_FALSE(file.Save(changed, notes));
        EXPECT_FALSE(fs::is_regular_file(path) && fs::file_size(path) < 1000);
    }
}

TEST_F(SettingsFileTest, ALongBadLineIsQuotedByItsStartAndAByteOrderMarkIsRead) {
    Write("volume = " + std::string(50'000, '7') + "\n");
    std::ostringstream notes;
    EXPECT_EQ(SettingsFile(path).Load(notes), Settings{});
    EXPECT_NE(notes.str().find("line 1: volume is '7777777777"), std::string::npos);
    EXPECT_NE(notes.str().find("...' (50000 characters)"), std::string::npos);
    EXPECT_LT(notes.str().size(), 300u) << notes.str();

    Write("\xEF\xBB\xBFvolume = 7\nfullscreen = no\n");
    notes.str("");
    Settings expected;
    expected.fullScreen = false;
    expected.volume = 7;
    EXPECT_EQ(SettingsFile(path).Load(notes), expected);
    EXPECT_EQ(notes.str(), "");
}

// A save keeps the file's permissions and writes where a linked file leads,
// also when the file it leads to is not there yet.
TEST_F(SettingsFileTest, ASaveKeepsTheModeAndTheLink) {
    const fs::path own = folder / "elsewhere" / "my-settings.conf";
    fs::create_directories(own.parent_path());
    std::ofstream(own) << "volume = 20\n";
    fs::permissions(own, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directories(fs::path(path).parent_path());
    fs::create_symlink(own, path);

    SettingsFile file(path);
    std::ostringstream notes;
    EXPECT_EQ(file.Load(notes).volume, 20);
    ASSERT_TRUE(file.Save(changed, notes)) << notes.str();
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(SettingsFile(own.string()).Load(notes), changed);
    EXPECT_EQ(fs::status(own).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(notes.str(), "");

    fs::remove(own);  // a link to a file not made yet, by a relative path
    fs::remove(path);
    fs::create_symlink("../elsewhere/my-settings.conf", path);
    ASSERT_TRUE(SettingsFile(path).Save(Settings{}, notes)) << notes.str();
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(SettingsFile(own.string()).Load(notes), Settings{});
}

// A game killed while it saves leaves its unfinished file; the next save
// removes it and nothing else.
TEST_F(SettingsFileTest, TheNextSaveClearsWhatASaveKilledMidwayLeft) {
    std::ostringstream notes;
    ASSERT_TRUE(SettingsFile(path).Save(Settings{}, notes));
    const std::string mine = path + ".backup";
    std::ofstream(mine) << "mine";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Past 40 bytes the system kills the process in the middle of its write.
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit small{40, 40};
        setrlimit(RLIMIT_FSIZE, &small);
        std::ostringstream ignored;
        SettingsFile(path).Save(changed, ignored);
        std::_Exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    ASSERT_EQ(OtherFiles(), 2);  // the unfinished file and mine

    EXPECT_EQ(SettingsFile(path).Load(notes), Settings{});
    ASSERT_TRUE(SettingsFile(path).Save(changed, notes)) << notes.str();
    EXPECT_EQ(OtherFiles(), 1);
    EXPECT_TRUE(fs::exists(mine));
    EXPECT_EQ(SettingsFile(path).Load(notes), changed);
}

TEST_F(SettingsFileTest, ABrokenFileGivesTheDefaultsOneNoteAndIsNeverWrittenOver) {
    const struct {
        const char* text;
        const char* said;
    } cases[] = {
        {"volume = 50\nvolume = loud\n", "line 2: volume is 'loud', not a number from 0 to 100"},
        {"volume = 101\n", "line 1: volume is '101', not a number"},
        {"volume = -1\n", "line 1: volume is '-1', not a number"},
        {"volume = 5x\n", "line 1: volume is '5x'"},
        {"fullscreen = maybe\n", "line 1: fullscreen is 'maybe', not yes or no"},
        {"window-size = 800\n", "line 1: window-size is '800', not a size such as 800x600"},
        {"window-size = 0x600\n", "line 1: window-size is '0x600'"},
        {"window-size = 800x60000\n", "line 1: window-size is '800x60000'"},
        {"window-size = 800x600x2\n", "line 1: window-size is '800x600x2'"},
        {"# comment\nfulscreen = yes\n", "line 2: there is no setting 'fulscreen'"},
        {"volume 50\n", "line 1: 'volume 50' is not 'name = value'"},
        {"\x89PNG\r\n\x1a\n", "line 1:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Write(c.text);
        SettingsFile file(path);
        std::ostringstream notes;
        EXPECT_EQ(file.Load(notes), Settings{});
        EXPECT_EQ(Lines(notes.str()), 1);
        EXPECT_NE(notes.str().find(path + " " + c.said), std::string::npos) << notes.str();
        EXPECT_FALSE(file.Save(changed, notes));
        EXPECT_EQ(Text(), c.text);
        EXPECT_EQ(Lines(notes.str()), 1);
    }
}

// A key line names the keys of one action. A name the game does not know is
// told with its line, the action keeps its own keys, the rest of the file
// counts, and the file is left as the player wrote it.
TEST_F(SettingsFileTest, KeyLinesNameTheKeysOfAnAction) {
    using platform::DIK_LCONTROL, platform::DIK_RCONTROL, platform::DIK_SPACE;
    constexpr uint8_t X = 0x2D, Q = 0x10, F1 = 0x3B, KeypadEnter = 0x9C;
    const std::vector<uint8_t> ownFire{DIK_LCONTROL, DIK_RCONTROL};
    const struct {
        const char* text;
        std::vector<uint8_t> fire;
        std::vector<uint8_t> start;
        const char* said;  // "" when the file reads
    } cases[] = {
        {"key-fire = X\n", {X}, {DIK_SPACE}, ""},
        {"  key-fire=x , keypad ENTER,F1\r\n", {X, KeypadEnter, F1}, {DIK_SPACE}, ""},
        {"key-fire = Left Ctrl, Right Ctrl\n", ownFire, {DIK_SPACE}, ""},
        {"key-fire = Space\nkey-start = Left Ctrl\n", {DIK_SPACE}, {DIK_LCONTROL}, ""},
        {"key-fire = Space\n", {DIK_SPACE}, {DIK_SPACE}, ""},    // Space does both
        {"key-fire = X\nkey-fire = Q\n", {Q}, {DIK_SPACE}, ""},  // the last line counts
        {"key-fire = X, X\n", {X, X}, {DIK_SPACE}, ""},
        {"key-fire = X\nkey-fire = Lft Ctrl\n",
         ownFire,
         {DIK_SPACE},
         "line 3: key-fire names 'Lft Ctrl', which is no key the game knows; "
         "fire keeps Left Ctrl, Right Ctrl; the file is left as it is"},
        {"key-start = X,\n", ownFire, {DIK_SPACE}, "line 2: key-start names '', which is no key"},
        {"key-start =\n", ownFire, {DIK_SPACE}, "line 2: key-start names ''"},
        {"key-start = Space Bar\n", ownFire, {DIK_SPACE}, "line 2: key-start names 'Space Bar'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Write(std::string("volume = 40\n") + c.text + "key-up = Q\n");
        SettingsFile file(path);
        std::ostringstream notes;
        const Settings read = file.Load(notes);
        EXPECT_EQ(read.volume, 40);
        const auto keys = [&read](KeyAction action) {
            const std::span<const uint8_t> bound = read.keys.Keys(action);
            return std::vector<uint8_t>(bound.begin(), bound.end());
        };
        EXPECT_EQ(keys(KeyAction::Up), std::vector<uint8_t>{Q});
        EXPECT_EQ(keys(KeyAction::Fire), c.fire);
        EXPECT_EQ(keys(KeyAction::Start), c.start);
        EXPECT_EQ(keys(KeyAction::Down), std::vector<uint8_t>{platform::DIK_DOWN});
        if (*c.said == '\0') {
            EXPECT_EQ(notes.str(), "");
            ASSERT_TRUE(file.Save(read, notes));  // what is saved reads back the same
            EXPECT_EQ(SettingsFile(path).Load(notes), read);
            EXPECT_EQ(notes.str(), "");
        } else {
            EXPECT_EQ(Lines(notes.str()), 1);
            EXPECT_NE(notes.str().find(path + " " + c.said), std::string::npos) << notes.str();
            const std::string written = Text();
            EXPECT_FALSE(file.Save(read, notes));
            EXPECT_EQ(Text(), written);
        }
    }
}

// An action the game does not have is a line that does not read, like any other.
TEST_F(SettingsFileTest, AKeyLineForNoActionBreaksTheFile) {
    Write("key-fire = X\nkey-jump = Space\n");
    std::ostringstream notes;
    EXPECT_EQ(SettingsFile(path).Load(notes), Settings{});
    EXPECT_NE(notes.str().find("line 2: there is no setting 'key-jump'"), std::string::npos)
        << notes.str();
}

TEST_F(SettingsFileTest, AFolderThatTakesNoFilesIsToldOnceAndTheGameGoesOn) {
    // A file where the folder should be stops any user, root included.
    std::ofstream(folder / "quarnet-demo") << "not a folder";
    SettingsFile blocked(path);
    std::ostringstream notes;
    EXPECT_EQ(blocked.Load(notes), Settings{});
    notes.str("");
    EXPECT_FALSE(blocked.Save(changed, notes));
    EXPECT_FALSE(blocked.Save(Settings{}, notes));
    EXPECT_EQ(Lines(notes.str()), 1);
    EXPECT_NE(notes.str().find("cannot save the settings in " + path), std::string::npos);

    fs::remove(folder / "quarnet-demo");
    ASSERT_TRUE(SettingsFile(path).Save(Settings{}, notes));
    const fs::path settingsFolder = fs::path(path).parent_path();
    fs::permissions(settingsFolder, fs::perms::owner_write, fs::perm_options::remove);
    {
        const AsAnotherUserWhileRoot user({ScratchFolder(), folder, settingsFolder});
        SettingsFile readOnly(path);
        notes.str("");
        EXPECT_EQ(readOnly.Load(notes), Settings{});
        EXPECT_EQ(notes.str(), "");  // read as before
        EXPECT_FALSE(readOnly.Save(changed, notes));
        EXPECT_FALSE(readOnly.Save(changed, notes));
        EXPECT_EQ(Lines(notes.str()), 1);
        EXPECT_NE(notes.str().find("Permission denied"), std::string::npos) << notes.str();
    }
    EXPECT_EQ(SettingsFile(path).Load(notes), Settings{});
}

TEST_F(SettingsFileTest, AWriteCutShortLeavesTheOldFileWhole) {
    SettingsFile file(path);
    std::ostringstream notes;
    ASSERT_TRUE(file.Save(Settings{}, notes));
    const std::string before = Text();

    // A file size limit cuts the new file short, as a full disk would.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 40;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved40 = file.Save(changed, notes);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved40);
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(OtherFiles(), 0);  // the cut-short file is gone
    EXPECT_EQ(SettingsFile(path).Load(notes), Settings{});
    EXPECT_TRUE(file.Save(changed, notes));  // and the next write goes through
    EXPECT_EQ(SettingsFile(path).Load(notes), changed);
}

TEST_F(SettingsFileTest, TheCommandLineCountsForOneRunAndInPlayChangesAreSaved) {
    std::ostringstream notes;
    SettingsFile(path).Save(changed, notes);
    SettingsFile file(path);
    PlayerSettings run;
    LaunchOptions options;
    options.fullScreen = true;
    options.pauseOnFocusLoss = true;
    options.mute = true;
    run.Start(&file, options, false, notes);
    EXPECT_TRUE(run.Current().fullScreen);
    EXPECT_TRUE(run.Current().pauseOnFocusLoss);
    EXPECT_TRUE(run.Current().integerScaling);
    EXPECT_EQ(run.Current().volume, 35);
    EXPECT_FALSE(run.OpensSoundDevice());

    run.ChangeVolume(60);
    Settings expected = changed;
    expected.volume = 60;  // only the change; the command line's choices are not kept
    EXPECT_EQ(SettingsFile(path).Load(notes), expected);
    run.ChangeFullScreen(false);
    run.ChangeVolume(250);
    expected.volume = 100;
    EXPECT_EQ(SettingsFile(path).Load(notes), expected);
    EXPECT_EQ(notes.str(), "");

    PlayerSettings windowed;  // QUARNET_WINDOWED over the file, the command line over both
    SettingsFile(path).Save(Settings{}, notes);
    windowed.Start(&file, LaunchOptions{}, true, notes);
    EXPECT_FALSE(windowed.Current().fullScreen);
    windowed.Start(&file, options, true, notes);
    EXPECT_TRUE(windowed.Current().fullScreen);
}

}  // namespace
