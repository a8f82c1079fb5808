#include "platform/Files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "files/FileFolders.h"
#include "host/HostState.h"
#include "host/HostVideo.h"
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

bool IsFoundForReading(const char* gameName) {
    return gameName != nullptr && IsThere(FindFileForReading(gameName));
}

std::vector<std::string> ReadingPlaces() {
    std::vector<std::string> places;
    if (!firstDataFolder.empty()) places.push_back(firstDataFolder);
    std::error_code unknown;
    places.push_back(std::filesystem::current_path(unknown).string());
    for (const std::string& folder : DataFolders()) places.push_back(folder);
    return places;
}

FILE* OpenFileForReading(const char* gameName) {
    if (gameName == nullptr || Failed(TakeFault(Op::OpenFile))) return nullptr;
    return std::fopen(FindFileForReading(gameName).c_str(), "rb");
}

namespace {

constexpr const char* WritingSuffix = ".part";

std::string Reason(int error) { return std::strerror(error); }

bool OpenNewFile(const std::string& path, NewFile* file) {
    file->path = path;
    file->writingPath = path + WritingSuffix;
    file->file = std::fopen(file->writingPath.c_str(), "wb");
    return file->file != nullptr;
}

}  // namespace

bool BeginNewFile(const char* gameName, NewFile* file, std::string* problem) {
    *file = NewFile{};
    if (gameName == nullptr || Failed(TakeFault(Op::CreateFile))) {
        *problem = "the file cannot be created";
        return false;
    }
    const std::string name = TranslatePath(gameName);
    if (OpenNewFile(name, file)) return true;
    const int refused = errno;
    std::string path;
    if (!FolderRefusedWriting(refused) ||
        !InFallbackFolder(filefolders::Current().pictures, name, &path)) {
        *problem = Reason(refused);
        return false;
    }
    std::error_code ignored;  // a folder that cannot be made fails the open below
    std::filesystem::create_directories(filefolders::Current().pictures, ignored);
    if (OpenNewFile(path, file)) return true;
    *problem = "not in the working folder (" + Reason(refused) + ") nor in " +
               filefolders::Current().pictures + " (" + Reason(errno) + ")";
    return false;
}

bool FinishNewFile(NewFile* file, bool complete, std::string* problem) {
    if (file->file == nullptr) return false;
    const bool written = std::fflush(file->file) == 0 && std::ferror(file->file) == 0;
    const int writeError = errno;
    const bool closed = std::fclose(file->file) == 0;
    const int closeError = errno;
    file->file = nullptr;
    if (complete && written && closed &&
        std::rename(file->writingPath.c_str(), file->path.c_str()) == 0) {
        if (!host::IsHeadless()) hostvideo::FileCreated(file->path);
        return true;
    }
    if (!complete) *problem = "it could not be written whole";
    else if (!written) *problem = Reason(writeError);
    else if (!closed) *problem = Reason(closeError);
    else *problem = Reason(errno);
    std::remove(file->writingPath.c_str());
    return false;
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
