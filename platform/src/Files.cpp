#include "platform/Files.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/Faults.h"

namespace platform {

std::string TranslatePath(const char* gameName) {
    std::string path = gameName != nullptr ? gameName : "";
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

FILE* OpenFileForReading(const char* gameName) {
    if (gameName == nullptr || Failed(TakeFault(Op::OpenFile))) return nullptr;
    return std::fopen(TranslatePath(gameName).c_str(), "rb");
}

FILE* CreateFileForWriting(const char* gameName) {
    if (gameName == nullptr || Failed(TakeFault(Op::CreateFile))) return nullptr;
    return std::fopen(TranslatePath(gameName).c_str(), "wb");
}

bool FileExists(const char* gameName) {
    if (gameName == nullptr) return false;
    struct stat info;
    return stat(TranslatePath(gameName).c_str(), &info) == 0;
}

}  // namespace platform
