/*
 * Keeps one temporary folder per process, shared by all callers, with named subfolders emptied on
 * request and a guard that restores the working folder.
 */
#include "support/Scratch.h"

#include <stdlib.h>

#include <cstdio>
#include <system_error>

namespace {

struct Folder {
    std::filesystem::path path;
    Folder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quarnet-test-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the pattern must be writable and holds the real
        // path only after this call.
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        path = pattern;
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

std::filesystem::path ScratchFolder() {
    static const Folder folder;
    return folder.path;
}

std::filesystem::path FreshScratchFolder(const std::string& name) {
    const std::filesystem::path folder = ScratchFolder() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

WorkingFolder::WorkingFolder(const std::filesystem::path& folder)
    : previous(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
}

WorkingFolder::~WorkingFolder() {
    // With an error_code a failed change back is dropped instead of thrown out of the destructor,
    // which would end the process.
    std::error_code ignored;
    std::filesystem::current_path(previous, ignored);
}
