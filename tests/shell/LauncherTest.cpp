// The program's files from its command line: what is refused before a window
// opens, with the reason, and that nothing of the player's is harmed by it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shell/Launcher.h"
#include "shell/RecordingWriter.h"
#include "support/Scratch.h"

namespace {

namespace fs = std::filesystem;

// Binary, so recordings compare byte for byte; a missing file reads as an empty string.
std::string Text(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// What one call of Launch gave back: its return value and its message, which the table below
// compares in full.
struct Launched {
    int status;
    std::string said;  // the last line on standard error (the settings' note comes first)
};

// Runs Launch in this process with the program's name put in front. The pointers in argv point
// into the strings of arguments, so that vector must not change once they are collected.
Launched LaunchWith(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "QuarnetDemo");
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    testing::internal::CaptureStderr();
    const int status = Launch(static_cast<int>(argv.size()), argv.data());
    std::string said = testing::internal::GetCapturedStderr();
    // The search starts before the final newline, so it finds the one that ends the line before.
    // For "a\nb\n" it starts at index 2, finds index 1 and leaves "b\n"; a single line has no
    // earlier newline and stays whole.
    const size_t lastLine = said.rfind('\n', said.size() >= 2 ? said.size() - 2 : 0);
    if (lastLine != std::string::npos) said.erase(0, lastLine + 1);
    return {status, said};
}

// Every test starts with a finished recording, an old log and a plain file that can pose as a
// folder. The configuration folder is moved into the scratch folder, so the launches do not depend
// on the player's own.
class LauncherFiles : public testing::Test {
protected:
    void SetUp() override {
        folder = FreshScratchFolder("launch");
        setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        RecordingWriter writer;
        std::string error;
        ASSERT_TRUE(writer.Open((folder / "game.qnr").string(), &error)) << error;
        writer.Append({0, false, {1000}, 7});
        ASSERT_TRUE(writer.Finish(true, &error)) << error;
        // Kept as the reference: after each refused launch the recording must still have these
        // bytes.
        recording = Text(folder / "game.qnr");
        std::ofstream(folder / "old.log") << "the last run's log";
        std::ofstream(folder / "a file") << "not a folder";
    }
    fs::path folder;
    std::string recording;
};

// Each run is refused before any window, and no file is made or changed.
TEST_F(LauncherFiles, RefusesWhatWouldHarmAFileAndSaysWhy) {
    // The arguments and the expected messages use relative names, so this object has to live until
    // the last launch is done.
    const WorkingFolder inFolder(folder);
    // Refused logs and recordings give status 1, a refused data folder 2. "./game.qnr" must be
    // recognised as the same file as "game.qnr" although the spelling differs, and the message
    // repeats the name as it was typed.
    const struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string said;
    } cases[] = {
        {{"--replay", "game.qnr", "--log", "game.qnr"},
         1,
         "QuarnetDemo: game.qnr: is the recording being replayed; the log goes to a new file\n"},
        {{"--replay", "game.qnr", "--log", "./game.qnr"},
         1,
         "QuarnetDemo: ./game.qnr: is the recording being replayed; the log goes to a new file\n"},
        {{"--record", "new.qnr", "--log", "new.qnr"},
         1,
         "QuarnetDemo: new.qnr: --record and --log name the same file\n"},
        {{"--log", "old.log"},
         1,
         "QuarnetDemo: old.log: exists already; the log never overwrites a file\n"},
        {{"--log", "new.log", "--record", "game.qnr"},
         1,
         "QuarnetDemo: game.qnr: exists already; a recording never overwrites a file\n"},
        {{"--log", "nowhere/new.log"},
         1,
         "QuarnetDemo: nowhere/new.log: the log cannot be created (No such file or directory)\n"},
        {{"--data", "a file"}, 2, "QuarnetDemo: --data a file: not a folder\n"},
        {{"--data", "nowhere"}, 2, "QuarnetDemo: --data nowhere: no such folder\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1] + " " + c.arguments.back());
        const Launched launched = LaunchWith(c.arguments);
        EXPECT_EQ(launched.status, c.status);
        EXPECT_EQ(launched.said, c.said);
        EXPECT_EQ(Text(folder / "game.qnr"), recording);
        EXPECT_EQ(Text(folder / "old.log"), "the last run's log");
        // One case names a usable new log beside a recording that exists already; the refusal must
        // not leave that log behind.
        EXPECT_FALSE(fs::exists(folder / "new.log"));
        EXPECT_FALSE(fs::exists(folder / "new.qnr"));
    }
}

// In a child process, as a user who may not read the folder (root reads
// every folder, so it becomes nobody).
[[noreturn]] void LaunchWithALockedDataFolder(const fs::path& locked) {
    // Giving up root cannot be undone within the process, hence the child. Code 99 differs from
    // the expected 2, so a failed change of user cannot pass for a refusal.
    if (geteuid() == 0 && setuid(65534) != 0) std::_Exit(99);
    const std::string folder = locked.string();
    const char* argv[] = {"QuarnetDemo", "--data", folder.c_str()};
    // Launch's result becomes the exit code, which is how the parent process sees it.
    std::_Exit(Launch(3, argv));
}

// EXPECT_EXIT runs the launch in a child and checks both its exit code and its standard error. The
// message is a pattern: ".*" stands for the scratch folder's path, and the parentheses are escaped
// to be taken literally.
TEST_F(LauncherFiles, ADataFolderThatCannotBeReadIsRefusedWithTheReason) {
    const fs::path locked = folder / "locked";
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms::none);
    EXPECT_EXIT(LaunchWithALockedDataFolder(locked), testing::ExitedWithCode(2),
                "QuarnetDemo: --data .*locked: the folder cannot be read \\(Permission denied\\)");
    // A failed EXPECT_EXIT does not end the test, so the owner gets access back either way and the
    // scratch folder can be cleared.
    fs::permissions(locked, fs::perms::owner_all);
}

}  // namespace
