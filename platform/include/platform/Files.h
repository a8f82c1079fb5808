// Files under the game's own names. The game writes "data\\laser.qnw"; the
// layer turns the backslash into a slash before it opens anything.
//
// A file to read is looked for in the data folder the player chose (if any),
// then in the working folder, then beside the program, then in the installed
// data folder, so an installed game started
// from anywhere finds its data. A file to write goes to the working folder,
// or to the user's pictures folder when the working folder refuses it. Only
// the game's own relative names are looked for outside the working folder.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

// "data\\x" -> "data/x".
std::string TranslatePath(const char* gameName);

// The path a game name is read from: the first folder that has the file, or
// the translated name itself when none has it.
std::string FindFileForReading(const char* gameName);

// A folder looked in before every other place ("" for none): the player's
// own data folder, holding data/ and demolevel.qnl.
void SetFirstDataFolder(const std::string& folder);
// The folders looked in after the working folder, in order.
std::vector<std::string> DataFolders();

// Whether one of the places files are read from has a file (or folder) of
// that name.
bool IsFoundForReading(const char* gameName);
// Every place files are read from, in order: the player's own data folder
// (when one is set), the working folder (as an absolute path), then the
// folders looked in after it.
std::vector<std::string> ReadingPlaces();

// Every reader reads through these: only a regular file is read (a folder,
// a FIFO or a device in its place is refused, and opening never waits on
// one), and only up to the reader's bound, checked against the file's size
// before a byte is read.
enum class FileKind { Regular, Folder, Fifo, Device, Socket, Other };
enum class FileRefusal {
    None,          // it was read
    Missing,       // nothing of that name
    NoPermission,  // there, but not for this user to read
    Folder,
    NotRegular,  // a FIFO, a device or a socket: `kind` says which
    TooLarge,    // `size` bytes, more than the reader's `largest`
    Unreadable,  // any other failure: `error` is the system's reason
};
struct FileCheck {
    FileRefusal refusal = FileRefusal::None;
    int error = 0;
    uint64_t size = 0;
    uint64_t largest = 0;
    FileKind kind = FileKind::Regular;
};
// Why, in a few English words, for "cannot read <file> (...)": "there is no
// such file", "it is a folder", "it is a FIFO, not a regular file", "it is
// 1073741824 bytes, more than the 134217728 it may be".
std::string RefusalText(const FileCheck& check);

// Opens `path` (a path, not a game name) for reading ("rb"); null with the
// reason in `check`.
FILE* OpenRegularFile(const std::string& path, uint64_t largestBytes, FileCheck* check);
// The whole file, never more than `largestBytes` (a file that grows past
// them while it is read is refused as too large).
bool ReadRegularFile(const std::string& path, uint64_t largestBytes, std::vector<uint8_t>* bytes,
                     FileCheck* check);
// OpenRegularFile on the path a game name is read from.
FILE* OpenFileForReading(const char* gameName, uint64_t largestBytes, FileCheck* check = nullptr);
// ReadRegularFile on the path a game name is read from.
bool ReadFileForReading(const char* gameName, uint64_t largestBytes, std::vector<uint8_t>* bytes,
                        FileCheck* check = nullptr);
// A new file written whole or not at all: it is written under a temporary
// name beside where it goes, and takes its own name only once complete.
struct NewFile {
    FILE* file = nullptr;
    std::string path;         // where it goes
    std::string writingPath;  // where it is written until then
};
// Opens it for writing ("wb") in the working folder, or in the pictures
// folder when the working folder refuses it. False, with the reason, when
// neither takes it.
bool BeginNewFile(const char* gameName, NewFile* file, std::string* problem);
// Closes it. A complete file that was written without a failure takes its
// name (replacing an older one); any other is removed. False, with the
// reason, when it did not take its name.
bool FinishNewFile(NewFile* file, bool complete, std::string* problem);
// Whether the name is taken where it would be read or written.
bool FileExists(const char* gameName);

}  // namespace platform
