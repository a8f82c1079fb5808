#include "platform/Files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "FileFolders.h"
#include "HostState.h"
#include "HostVideo.h"
#include "platform/Faults.h"
#include "platform/Host.h"

namespace platform {
namespace {

std::string firstDataFolder;

bool IsThere(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// Reasons that say the working folder takes no new files, rather than
// something wrong with the name.
bool FolderRefusedWriting(int reason) {
    return reason == EACCES || reason == EPERM || reason == EROFS || reason == ENOENT;
}

// `name` in `folder`, for the game's own relative names only.
bool InFallbackFolder(const std::string& folder, const std::string& name, std::string* path) {
    if (folder.empty() || !filefolders::IsSafeRelativeName(name)) return false;
    *path = folder + "/" + name;
    return true;
}

}  // namespace

std::string TranslatePath(const char* gameName) {
    std::string path = gameName != nullptr ? gameName : "";
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string FindFileForReading(const char* gameName) {
    const std::string name = TranslatePath(gameName);
    std::string path;
    if (InFallbackFolder(firstDataFolder, name, &path) && IsThere(path)) return path;
    if (IsThere(name)) return name;
    const filefolders::Folders& folders = filefolders::Current();
    for (const std::string& folder : folders.reading)
        if (InFallbackFolder(folder, name, &path) && IsThere(path)) return path;
    return name;
}

void SetFirstDataFolder(const std::string& folder) { firstDataFolder = folder; }

std::vector<std::string> DataFolders() { return filefolders::Current().reading; }

FILE* OpenFileForReading(const char* gameName) {
    if (gameName == nullptr || Failed(TakeFault(Op::OpenFile))) return nullptr;
    return std::fopen(FindFileForReading(gameName).c_str(), "rb");
}

FILE* CreateFileForWriting(const char* gameName) {
    if (gameName == nullptr || Failed(TakeFault(Op::CreateFile))) return nullptr;
    const std::string name = TranslatePath(gameName);
    if (FILE* file = std::fopen(name.c_str(), "wb")) {
        if (!host::IsHeadless()) hostvideo::FileCreated(name);
        return file;
    }
    std::string path;
    if (!FolderRefusedWriting(errno) ||
        !InFallbackFolder(filefolders::Current().pictures, name, &path)) {
        return nullptr;
    }
    std::error_code ignored;   // a folder that cannot be made fails the open below
    std::filesystem::create_directories(filefolders::Current().pictures, ignored);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file != nullptr && !host::IsHeadless()) hostvideo::FileCreated(path);
    return file;
}

bool FileExists(const char* gameName) {
    if (gameName == nullptr) return false;
    if (IsThere(FindFileForReading(gameName))) return true;
    // A write the working folder refuses lands in the pictures folder: a name
    // taken there is taken too, so nothing there is overwritten.
    std::string path;
    return InFallbackFolder(filefolders::Current().pictures, TranslatePath(gameName), &path) &&
           IsThere(path);
}

}  // namespace platform
