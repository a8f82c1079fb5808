// The folders the file layer falls back to: the program's own folder and the
// installed data folder for reading, the user's pictures folder for files the
// working folder refuses ("" when there is none).
#pragma once
#include <string>
#include <vector>

namespace platform::filefolders {

struct Folders {
    std::vector<std::string> reading;  // looked in in this order
    std::string pictures;
};

// The headless host's folders as its caller set them; the SDL host's own.
const Folders& Current();

// A relative name with no ".." in it: the only kind joined to a fallback folder.
bool IsSafeRelativeName(const std::string& name);

// The folder of the running program (from /proc/self/exe), "" if unknown.
std::string ProgramFolder();

// Beside the program; the data folder of an installation the program is part
// of, wherever it was installed to; the data folder of the configured prefix.
std::vector<std::string> ReadingFolders(const std::string& programFolder);

// $XDG_PICTURES_DIR from user-dirs.dirs (in $XDG_CONFIG_HOME or ~/.config),
// else ~/Pictures; "" without an absolute $HOME.
std::string PicturesFolder();
// The same from the text of a user-dirs.dirs file and a home folder.
std::string PicturesFolderFrom(const std::string& userDirsText, const std::string& home);

}  // namespace platform::filefolders
