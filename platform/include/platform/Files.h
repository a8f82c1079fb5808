// Files under the game's own names. The game writes "data\\laser.qnw"; the
// layer turns the backslash into a slash before it opens anything.
#pragma once
#include <cstdio>
#include <string>

namespace platform {

// "data\\x" -> "data/x".
std::string TranslatePath(const char* gameName);

// Opens an existing file for reading ("rb"); null when it cannot be opened.
FILE* OpenFileForReading(const char* gameName);
// Creates the file anew for writing ("wb"), replacing an older one.
FILE* CreateFileForWriting(const char* gameName);
bool FileExists(const char* gameName);

}  // namespace platform
