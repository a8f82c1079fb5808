#include "shell/ReplaceFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

// 0 once the whole text is in the file and on the disk, else the error. The
// new file is made durable before it takes the old one's name.
int WriteWhole(int descriptor, const std::string& text, mode_t mode) {
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t step = write(descriptor, text.data() + written, text.size() - written);
        if (step < 0 && errno == EINTR) continue;
        if (step < 0) return errno;
        if (step == 0) return EIO;
        written += static_cast<size_t>(step);
    }
    if (fchmod(descriptor, mode) != 0 || fsync(descriptor) != 0) return errno;
    return 0;
}

// A new file is written as the file's name, ".new-" and six random
// characters until it takes the file's name.
constexpr const char* UnfinishedSuffix = ".new-";

// What a write cut short by a kill or a lost machine left beside `target`.
// A game writing at this very moment loses its write and says so; the
// file itself is never touched.
void RemoveUnfinishedWrites(const std::string& target) {
    namespace fs = std::filesystem;
    const fs::path file(target);
    const std::string prefix = file.filename().string() + UnfinishedSuffix;
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    // Stepped with error codes: a folder that cannot be listed throws nothing.
    std::error_code unreadable;
    for (fs::directory_iterator entry(folder, unreadable), end; !unreadable && entry != end;
         entry.increment(unreadable)) {
        const std::string name = entry->path().filename().string();
        if (name.size() == prefix.size() + 6 && name.rfind(prefix, 0) == 0)
            unlink(entry->path().c_str());
    }
}

// Where a linked file leads, through every link, even to a file that is
// not there yet; the path itself when it is no link.
std::string LinkTarget(const std::string& path) {
    namespace fs = std::filesystem;
    constexpr int MostLinks = 40;  // as many as the system follows
    fs::path target(path);
    std::error_code noLink;
    for (int link = 0; link < MostLinks && fs::is_symlink(target, noLink); ++link) {
        const fs::path next = fs::read_symlink(target, noLink);
        if (noLink) break;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target.string();
}

}  // namespace

bool ReplaceFile(const std::string& path, const std::string& text, std::string* reason) {
    namespace fs = std::filesystem;
    // A linked file is written where the link leads, so the link stays.
    const std::string target = LinkTarget(path);
    std::error_code ignored;  // a folder that cannot be made fails mkstemp below
    fs::create_directories(fs::path(target).parent_path(), ignored);
    RemoveUnfinishedWrites(target);
    std::string newPath = target + UnfinishedSuffix + "XXXXXX";
    const int descriptor = mkstemp(newPath.data());
    if (descriptor < 0) {
        *reason = std::strerror(errno);
        return false;
    }
    struct stat old;
    const mode_t mode = stat(target.c_str(), &old) == 0 ? old.st_mode & 07777 : 0644;
    int error = WriteWhole(descriptor, text, mode);
    if (close(descriptor) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(newPath.c_str(), target.c_str()) != 0) error = errno;
    if (error == 0) return true;
    unlink(newPath.c_str());
    *reason = std::strerror(error);
    return false;
}
