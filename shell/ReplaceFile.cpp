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
int WriteWhole(int descriptor, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t step = write(descriptor, text.data() + written, text.size() - written);
        if (step < 0 && errno == EINTR) continue;
        if (step < 0) return errno;
        if (step == 0) return EIO;
        written += static_cast<size_t>(step);
    }
    if (fchmod(descriptor, 0644) != 0 || fsync(descriptor) != 0) return errno;
    return 0;
}

}  // namespace

bool ReplaceFile(const std::string& path, const std::string& text, std::string* reason) {
    std::error_code ignored;  // a folder that cannot be made fails mkstemp below
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::string newPath = path + ".XXXXXX";
    const int descriptor = mkstemp(newPath.data());
    if (descriptor < 0) {
        *reason = std::strerror(errno);
        return false;
    }
    int error = WriteWhole(descriptor, text);
    if (close(descriptor) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(newPath.c_str(), path.c_str()) != 0) error = errno;
    if (error == 0) return true;
    unlink(newPath.c_str());
    *reason = std::strerror(error);
    return false;
}
