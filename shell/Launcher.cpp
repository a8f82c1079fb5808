#include "shell/Launcher.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>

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

}  // namespace

int Launch(int argc, const char* const* argv) {
    CommandLine commandLine;
    switch (commandLine.Parse(argc, argv, std::cout, std::cerr)) {
    case CommandLine::Outcome::Exit: return 0;
    case CommandLine::Outcome::UsageError: return CommandLine::UsageExitCode;
    case CommandLine::Outcome::Run: break;
    }
    const LaunchOptions& options = commandLine.Options();
    std::error_code error;
    if (!options.dataFolder.empty() && !std::filesystem::is_directory(options.dataFolder, error)) {
        std::cerr << "QuarnetDemo: --data " << options.dataFolder << ": no such folder\n";
        return CommandLine::UsageExitCode;
    }

    static SettingsFile file(SettingsFile::DefaultPath());
    if (file.Path().empty()) std::cerr << "QuarnetDemo: no home folder, so no settings are kept\n";
    playerSettings.Start(file.Path().empty() ? nullptr : &file, options, WindowedByEnvironment(),
                         std::cerr);

    if (!options.logPath.empty() && !frameLog.Open(options.logPath)) {
        std::cerr << "QuarnetDemo: " << options.logPath << ": the log cannot be written ("
                  << std::strerror(errno) << ")\n";
        return 1;
    }
    std::string refusal;
    if ((!options.recordPath.empty() &&
         !playSession.StartRecording(options.recordPath, &refusal)) ||
        (!options.replayPath.empty() && !playSession.StartReplay(options.replayPath, &refusal))) {
        std::cerr << "QuarnetDemo: " << refusal << "\n";
        return 1;
    }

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
    return WinMain(nullptr, nullptr, nullptr, platform::SW_SHOWDEFAULT);
}
