/*
 * Works out the folders the program reads from and the user's pictures folder. Current returns the
 * headless host's folders or a pair computed once from the program's location and the desktop
 * settings. An empty string stands for a folder that could not be determined, and callers here
 * test for it before building on it.
 */
#include "files/FileFolders.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "host/HostState.h"
#include "platform/Files.h"
#include "platform/Host.h"

// The installed data folder, absolute and as seen from the installed program's
// folder, comes from the build (dist/CMakeLists.txt).
#if !defined(QN_INSTALLED_DATA_DIR) || !defined(QN_DATA_DIR_FROM_PROGRAM)
#error "QN_INSTALLED_DATA_DIR and QN_DATA_DIR_FROM_PROGRAM must name the installed data folder"
#endif

namespace platform::filefolders {
namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// A value of user-dirs.dirs: "$HOME/rest" or an absolute path, in quotes.
std::string ExpandUserDir(std::string value, const std::string& home) {
    // With home "/home/user", "$HOME/Pics" becomes "/home/user/Pics", while "$HOME" or "$HOME/" is
    // home itself. "$HOMEPics" names another variable and a relative path has no fixed base, so
    // both give an empty string.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    const std::string homeVariable = "$HOME";
    if (value.compare(0, homeVariable.size(), homeVariable) == 0) {
        const std::string rest = value.substr(homeVariable.size());
        if (rest.empty() || rest == "/") return home;
        if (rest.front() == '/') return home + rest;
        return "";
    }
    return !value.empty() && value.front() == '/' ? value : "";
}

}  // namespace

const Folders& Current() {
    if (host::IsHeadless()) return hoststate::HeadlessFileFolders();
    // Computed on the first call that is not headless and then kept, so later changes to the
    // environment have no effect.
    static const Folders own{ReadingFolders(ProgramFolder()), PicturesFolder()};
    return own;
}

std::vector<std::string> ReadingFolders(const std::string& programFolder) {
    std::vector<std::string> folders;
    // Without this test an unknown program folder would turn the second entry into a path from the
    // root.
    if (!programFolder.empty()) {
        folders.push_back(programFolder);
        folders.push_back(programFolder + "/" + QN_DATA_DIR_FROM_PROGRAM);
    }
    folders.push_back(QN_INSTALLED_DATA_DIR);
    return folders;
}

bool IsSafeRelativeName(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    std::istringstream parts(name);
    std::string part;
    // Only a whole part equal to ".." is refused: "a/../b" fails, "a..b" passes.
    while (std::getline(parts, part, '/'))
        if (part == "..") return false;
    return true;
}

std::string ProgramFolder() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return "";
    // readlink adds no terminating zero, so the string is built from the returned length.
    const std::string program(path, static_cast<size_t>(length));
    const size_t slash = program.rfind('/');
    // A program directly under the root keeps its slash: "/demo" gives "/", while "/opt/demo"
    // gives "/opt".
    return slash == std::string::npos ? "" : program.substr(0, slash == 0 ? 1 : slash);
}

std::string PicturesFolder() {
    const std::string home = Environment("HOME");
    if (home.empty() || home.front() != '/') return "";
    std::string config = Environment("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is treated as if it were unset.
    if (config.empty() || config.front() != '/') config = home + "/.config";
    // The desktop's list of folders is a few hundred bytes; without it
    // pictures go to ~/Pictures.
    constexpr uint64_t LargestUserDirsBytes = 64 * 1024;
    const std::string path = config + "/user-dirs.dirs";
    std::vector<uint8_t> bytes;
    FileCheck check;
    // A missing file is ordinary and passes silently; other refusals are reported, and the search
    // still goes on to the default.
    if (!ReadRegularFile(path, LargestUserDirsBytes, &bytes, &check) &&
        check.refusal != FileRefusal::Missing)
        std::fprintf(stderr,
                     "QuarnetDemo: cannot read %s (%s); looking for no pictures folder there\n",
                     path.c_str(), RefusalText(check).c_str());
    return PicturesFolderFrom(std::string(bytes.begin(), bytes.end()), home);
}

std::string PicturesFolderFrom(const std::string& userDirsText, const std::string& home) {
    const std::string key = "XDG_PICTURES_DIR=";
    std::string folder;
    std::istringstream lines(userDirsText);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        // For a value of blanks alone the search returns npos, and adding 1 wraps to 0, so the
        // whole value is erased.
        value.erase(value.find_last_not_of(" \t\r") + 1);
        folder = ExpandUserDir(value, home);  // the last setting counts, as in a shell
    }
    // An unusable last setting leaves the folder empty, even after a good earlier one, and so
    // leads to the default.
    return folder.empty() ? home + "/Pictures" : folder;
}

}  // namespace platform::filefolders
