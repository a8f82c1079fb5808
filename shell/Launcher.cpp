#include "shell/Launcher.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "core/ShellState.h"
#include "input/InputSystem.h"
#include "platform/Files.h"
#include "platform/Window.h"
#include "shell/AllObjects.h"
#include "shell/CommandLine.h"
#include "shell/FrameLog.h"
#include "shell/HighScores.h"
#include "shell/PlaySession.h"
#include "shell/PlayerSettings.h"
#include "shell/WinMain.h"

namespace {

bool WindowedByEnvironment() {
    const char* setting = std::getenv("QUARNET_WINDOWED");
    return setting != nullptr && std::strcmp(setting, "1") == 0;
}

// Why `folder` cannot be the data folder, or "" when it can.
std::string DataFolderProblem(const std::string& folder) {
    std::error_code error;
    const auto status = std::filesystem::status(folder, error);
    if (status.type() == std::filesystem::file_type::not_found) return "no such folder";
    if (error) return "the folder cannot be read (" + error.message() + ")";
    if (!std::filesystem::is_directory(status)) return "not a folder";
    std::filesystem::directory_iterator entries(folder, error);
    if (error) return "the folder cannot be read (" + error.message() + ")";
    return "";
}

// Whether two names lead to the same file: the same words, or one file
// reached two ways.
bool SameFile(const std::string& one, const std::string& other) {
    if (one.empty() || other.empty()) return false;
    std::error_code error;
    return std::filesystem::path(one).lexically_normal() ==
               std::filesystem::path(other).lexically_normal() ||
           std::filesystem::equivalent(one, other, error);
}

// The files of the command line, in an order that harms none: the recording
// to replay is read first; the log and the new recording are created only
// when neither is a file the run reads or writes already. False, said on
// standard error, when the run cannot start; nothing it created is left.
bool OpenFiles(const LaunchOptions& options) {
    std::string refusal;
    const auto refuse = [](const std::string& line) {
        std::cerr << "QuarnetDemo: " << line << "\n";
        return false;
    };
    if (SameFile(options.logPath, options.replayPath))
        return refuse(options.logPath +
                      ": is the recording being replayed; the log goes to a new file");
    if (SameFile(options.logPath, options.recordPath))
        return refuse(options.logPath + ": --record and --log name the same file");
    if (!options.replayPath.empty() && !playSession.StartReplay(options.replayPath, &refusal))
        return refuse(refusal);
    if (!options.logPath.empty() &&
        !frameLog.Open(options.logPath, FrameLog::Creation::NewFileOnly, &refusal))
        return refuse(refusal);
    if (!options.recordPath.empty() && !playSession.StartRecording(options.recordPath, &refusal)) {
        frameLog.Discard();
        return refuse(refusal);
    }
    return true;
}

}  // namespace

int Launch(int argc, const char* const* argv) {
    CommandLine commandLine;
    switch (commandLine.Parse(argc, argv, std::cout, std::cerr)) {
    case CommandLine::Outcome::Exit: return 0;
    case CommandLine::Outcome::UsageError: return CommandLine::UsageExitCode;
    case CommandLine::Outcome::Run: break;
    }
    const LaunchOptions& options = commandLine.Options();
    if (!options.dataFolder.empty()) {
        const std::string problem = DataFolderProblem(options.dataFolder);
        if (!problem.empty()) {
            std::cerr << "QuarnetDemo: --data " << options.dataFolder << ": " << problem << "\n";
            return CommandLine::UsageExitCode;
        }
    }

    static SettingsFile file(SettingsFile::DefaultPath());
    if (file.Path().empty()) std::cerr << "QuarnetDemo: no home folder, so no settings are kept\n";
    playerSettings.Start(file.Path().empty() ? nullptr : &file, options, WindowedByEnvironment(),
                         std::cerr);

    if (!OpenFiles(options)) return 1;

    // A recording and its replay go through the game-over phase alike only
    // without the list: a name typed is not in the recording.
    const bool recorded = !options.recordPath.empty() || !options.replayPath.empty();
    if (playerSettings.Current().keepScores && !recorded) {
        const std::string scoresPath = HighScores::DefaultPath();
        if (!scoresPath.empty()) highScores.Open(scoresPath, std::cerr);
    }

    platform::SetFirstDataFolder(options.dataFolder);
    platform::SetFullScreen(playerSettings.Current().fullScreen);
    platform::SetWindowedSize(playerSettings.Current().windowSize.width,
                              playerSettings.Current().windowSize.height);
    platform::SetIntegerScaling(playerSettings.Current().integerScaling);
    inputSystem.keyMap = playerSettings.Current().keys;
    inputSystem.keyMap.LeadController();
    return WinMain(nullptr, nullptr, nullptr, platform::SW_SHOWDEFAULT);
}
