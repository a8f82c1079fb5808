// The settings a run plays with, and the ones it remembers.
//
// The run starts from the settings file, with the command line (and
// QUARNET_WINDOWED) laid over it for this run only. What the player changes
// in play, Alt+Enter, the window's size and the volume, goes into both and is
// saved at once.
#pragma once
#include <ostream>

#include "shell/CommandLine.h"
#include "shell/Settings.h"
#include "shell/SettingsFile.h"

class PlayerSettings {
public:
    // Reads `file` (null: nothing is read or saved) and lays the options
    // over it; notes about the file go to `notes`.
    void Start(SettingsFile* file, const LaunchOptions& options, bool windowedByEnvironment,
               std::ostream& notes);

    const Settings& Current() const { return current_; }
    // False when --mute asked for no sound device at all.
    bool OpensSoundDevice() const { return opensSoundDevice_; }

    void ChangeVolume(int volume);
    void ChangeFullScreen(bool fullScreen);
    void ChangeWindowSize(const WindowSize& size);

private:
    void Save();

    SettingsFile* file_ = nullptr;
    std::ostream* notes_ = nullptr;
    Settings current_;
    Settings remembered_;
    bool opensSoundDevice_ = true;
};

extern PlayerSettings playerSettings;  // what this run plays with and remembers
