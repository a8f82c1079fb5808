// The settings file: a few "name = value" lines a person can edit, in
// $XDG_CONFIG_HOME/quarnet-demo/ (~/.config/quarnet-demo/ by default).
#pragma once
#include <cstdint>
#include <ostream>
#include <string>

#include "shell/Settings.h"

class SettingsFile {
public:
    explicit SettingsFile(std::string path);

    // $XDG_CONFIG_HOME/quarnet-demo/settings.conf, $HOME/.config/... without
    // it; "" when neither is an absolute path.
    static std::string DefaultPath();
    const std::string& Path() const { return path_; }
    // A settings file is a few hundred bytes; a larger one is refused unread.
    static constexpr uint64_t LargestFileBytes = 64 * 1024;

    // The file's settings. A missing, unreadable or broken file gives the
    // defaults and one line on `notes`; a broken or unreadable one is then
    // left as it is for the whole run, so no edit of the player's is lost.
    Settings Load(std::ostream& notes);
    // Writes the settings to a new file beside the old one (or beside the
    // file a linked settings file leads to) and renames it over, so an
    // interrupted write leaves the old file whole; the file keeps its
    // permissions, and the next save removes what a write cut short left. The first
    // failure of a run is told on `notes`; later ones only return false.
    bool Save(const Settings& settings, std::ostream& notes);

    // The text Save writes.
    static std::string Text(const Settings& settings);

private:
    std::string path_;
    bool keepAsIs_ = false;
    bool failureTold_ = false;
};
