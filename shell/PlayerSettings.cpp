/*
 * Holds a run's settings in two copies: current_ is what the run plays with, remembered_ is what
 * goes to the file. Start comes first, as it replaces both copies. The Change methods write one
 * value to both and save, unless current_ has that value already.
 */
#include "shell/PlayerSettings.h"

PlayerSettings playerSettings;

void PlayerSettings::Start(SettingsFile* file, const LaunchOptions& options,
                           bool windowedByEnvironment, std::ostream& notes) {
    file_ = file;
    notes_ = &notes;
    remembered_ = file != nullptr ? file->Load(notes) : Settings{};
    // Copied before the overrides, so an option for this run stays out of the file even when a
    // volume change saves it.
    current_ = remembered_;
    // The environment is applied first, so a full-screen option on the command line wins over it.
    if (windowedByEnvironment) current_.fullScreen = false;
    current_.fullScreen = options.fullScreen.value_or(current_.fullScreen);
    current_.integerScaling = options.integerScaling.value_or(current_.integerScaling);
    current_.pauseOnFocusLoss = options.pauseOnFocusLoss.value_or(current_.pauseOnFocusLoss);
    current_.keepScores = options.keepScores.value_or(current_.keepScores);
    opensSoundDevice_ = !options.mute;
}

void PlayerSettings::ChangeVolume(int volume) {
    if (volume < 0) volume = 0;
    if (volume > Settings::MaxVolume) volume = Settings::MaxVolume;
    if (volume == current_.volume) return;
    current_.volume = remembered_.volume = volume;
    Save();
}

void PlayerSettings::ChangeFullScreen(bool fullScreen) {
    if (fullScreen == current_.fullScreen) return;
    current_.fullScreen = remembered_.fullScreen = fullScreen;
    Save();
}

void PlayerSettings::ChangeWindowSize(const WindowSize& size) {
    if (size == current_.windowSize) return;
    current_.windowSize = remembered_.windowSize = size;
    Save();
}

void PlayerSettings::Save() {
    if (file_ != nullptr) file_->Save(remembered_, *notes_);
}
