/*
 * Gives a program a temporary working folder and writes its input files there; any failed step
 * prints its reason and aborts. EnterScratchFolder must come first, as WriteInputFile opens
 * relative paths.
 */
#include "ScratchFolder.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string scratchFolder;

void RemoveScratchFolder() {
    std::error_code ignored;
    // The path is absolute, so removal works from inside the folder; the error code keeps a
    // failure from throwing.
    std::filesystem::remove_all(scratchFolder, ignored);
}

[[noreturn]] void Abort(const char* what) {
    std::perror(what);
    std::abort();
}

}  // namespace

void EnterScratchFolder() {
    char folder[] = "/tmp/qn-fuzz-XXXXXX";
    if (mkdtemp(folder) == nullptr) Abort("mkdtemp");
    scratchFolder = folder;
    std::atexit(RemoveScratchFolder);
    if (chdir(folder) != 0) Abort("chdir");
    std::error_code error;
    std::filesystem::create_directory("data", error);
    if (error) Abort("data folder");
}

void WriteInputFile(const char* path, const uint8_t* data, size_t size) {
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr) Abort(path);
    if (size > 0 && std::fwrite(data, 1, size, file) != size) Abort(path);
    // Buffered bytes may only be written on closing, so this result counts too.
    if (std::fclose(file) != 0) Abort(path);
}
