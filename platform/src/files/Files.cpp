/*
 * Turns the names the game uses into paths and opens, checks, reads or creates the files behind
 * them. For reading, the first data folder is tried, then the name as it stands, then the fallback
 * folders, and the open checks kind and size on the descriptor it got. The whole-file readers
 * build on that open and stay within a byte limit even if the file grows. New files are written
 * under a temporary name by BeginNewFile and get their real one only in FinishNewFile, which must
 * follow every successful begin, since it also closes the file.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Empty until SetFirstDataFolder is called; InFallbackFolder refuses an empty folder, so the
// search then starts with the plain name.
std::string firstDataFolder;

// Follows symbolic links, so a dangling link is not there. A folder counts as there, and a failing
// stat for whatever reason counts as absent.
bool IsThere(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// Reasons that say the working folder takes no new files, rather than
// something wrong with the name.
bool FolderRefusedWriting(int reason) {
    // Creating a file gives ENOENT when a folder in its path is missing, so "shots/a.bmp" without
    // "shots" also goes to the fallback.
    return reason == EACCES || reason == EPERM || reason == EROFS || reason == ENOENT;
}

// `name` in `folder`, for the game's own relative names only.
bool InFallbackFolder(const std::string& folder, const std::string& name, std::string* path) {
    // On false `path` is left as it was.
    if (folder.empty() || !filefolders::IsSafeRelativeName(name)) return false;
    *path = folder + "/" + name;
    return true;
}

}  // namespace

// A null name becomes an empty string.
std::string TranslatePath(const char* gameName) {
    std::string path = gameName != nullptr ? gameName : "";
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// When nothing is found the translated name itself comes back, so the caller's open fails with the
// error for that name. The search stops at the first path that exists, whatever its kind.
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

// The second look is needed because FindFileForReading returns a name even when it found nothing.
bool IsFoundForReading(const char* gameName) {
    return gameName != nullptr && IsThere(FindFileForReading(gameName));
}

// Lists the places in the order FindFileForReading tries them. If the working folder cannot be
// determined its entry is empty, and no exception is thrown.
std::vector<std::string> ReadingPlaces() {
    std::vector<std::string> places;
    if (!firstDataFolder.empty()) places.push_back(firstDataFolder);
    std::error_code unknown;
    places.push_back(std::filesystem::current_path(unknown).string());
    for (const std::string& folder : DataFolders()) places.push_back(folder);
    return places;
}

namespace {

// ENOTDIR means a part of the path is a file, as in "a.txt/b", so the file asked for cannot exist.
// Errors without a refusal of their own become Unreadable, whose text comes from the errno value.
FileRefusal RefusalOfError(int error) {
    if (error == ENOENT || error == ENOTDIR) return FileRefusal::Missing;
    if (error == EACCES || error == EPERM) return FileRefusal::NoPermission;
    if (error == EISDIR) return FileRefusal::Folder;
    return FileRefusal::Unreadable;
}

// Returns false so that a check can record its refusal and fail in one statement.
bool Refuse(FileCheck* check, FileRefusal refusal, int error = 0) {
    check->refusal = refusal;
    check->error = error;
    return false;
}

// What the file is, from its mode: a regular file passes.
bool CheckKind(const struct stat& info, uint64_t largestBytes, FileCheck* check) {
    // Set before the checks, since the text for TooLarge quotes it.
    check->largest = largestBytes;
    if (S_ISDIR(info.st_mode)) {
        check->kind = FileKind::Folder;
        return Refuse(check, FileRefusal::Folder);
    }
    if (!S_ISREG(info.st_mode)) {
        check->kind = S_ISFIFO(info.st_mode)                           ? FileKind::Fifo
                      : S_ISSOCK(info.st_mode)                         ? FileKind::Socket
                      : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ? FileKind::Device
                                                                       : FileKind::Other;
        return Refuse(check, FileRefusal::NotRegular);
    }
    // The size is taken only after the kind is known, as st_size says nothing useful about devices
    // or pipes. A file of exactly the limit passes: with a limit of 100, 100 bytes are accepted
    // and 101 refused.
    check->size = static_cast<uint64_t>(info.st_size);
    if (check->size > largestBytes) return Refuse(check, FileRefusal::TooLarge);
    return true;
}

// Without a default case a compiler can warn when a new kind is not handled; the last return
// serves values outside the enumeration.
const char* KindName(FileKind kind) {
    switch (kind) {
    case FileKind::Regular: return "regular file";
    case FileKind::Folder: return "folder";
    case FileKind::Fifo: return "FIFO";
    case FileKind::Device: return "device";
    case FileKind::Socket: return "socket";
    case FileKind::Other: return "special file";
    }
    return "special file";
}

}  // namespace

// Each refusal relies on its own fields: NotRegular on kind, TooLarge on size and largest,
// Unreadable on error. Whoever sets the refusal must fill them, giving for example "it is 300
// bytes, more than the 200 it may be".
std::string RefusalText(const FileCheck& check) {
    switch (check.refusal) {
    case FileRefusal::None: return "it was read";
    case FileRefusal::Missing: return "there is no such file";
    case FileRefusal::NoPermission: return "permission denied";
    case FileRefusal::Folder: return "it is a folder";
    case FileRefusal::NotRegular:
        return std::string("it is a ") + KindName(check.kind) + ", not a regular file";
    case FileRefusal::TooLarge:
        return "it is " + std::to_string(check.size) + " bytes, more than the " +
               std::to_string(check.largest) + " it may be";
    case FileRefusal::Unreadable: return std::strerror(check.error);
    }
    return "it cannot be read";
}

// The caller owns the returned stream and must close it. On null, `check` tells why; passing no
// `check` is allowed.
FILE* OpenRegularFile(const std::string& path, uint64_t largestBytes, FileCheck* check) {
    FileCheck own;
    if (check == nullptr) check = &own;
    *check = FileCheck{};
    // Without O_NONBLOCK opening a FIFO waits for a writer that never comes;
    // the file's kind is checked on what was opened, so nothing can be
    // swapped in between.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        Refuse(check, RefusalOfError(errno), errno);
        return nullptr;
    }
    struct stat info;
    FILE* file = nullptr;
    // Once the kind is accepted, O_NONBLOCK is cleared again, so the stream reads in the ordinary
    // blocking way.
    if (fstat(descriptor, &info) != 0) Refuse(check, FileRefusal::Unreadable, errno);
    else if (CheckKind(info, largestBytes, check) &&
             fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) == 0)
        file = fdopen(descriptor, "rb");
    if (file == nullptr) {
        // A refusal from CheckKind is kept. With none recorded, fcntl or fdopen failed, and errno
        // must be read before close can change it.
        if (check->refusal == FileRefusal::None) Refuse(check, FileRefusal::Unreadable, errno);
        // The descriptor still belongs to this function here; after a successful fdopen, fclose
        // closes it.
        close(descriptor);
    }
    return file;
}

namespace {

// The rest of an opened file, never more than `largestBytes`: one byte past
// the size found on opening tells a file that grew while it was read.
bool ReadOpenedFile(FILE* file, uint64_t largestBytes, std::vector<uint8_t>* bytes,
                    FileCheck* check) {
    std::vector<uint8_t> read(static_cast<size_t>(check->size) + 1);
    size_t got = std::fread(read.data(), 1, read.size(), file);
    // A full buffer means the file may hold more than its size on opening. With size 100, limit
    // 250 and a file grown to 300, the buffer goes 101, 202, 251; 251 bytes read exceed the limit,
    // so the loop ends and the file is refused.
    while (got == read.size() && got <= largestBytes) {
        read.resize(std::min<uint64_t>(largestBytes + 1, read.size() * 2));
        got += std::fread(read.data() + got, 1, read.size() - got, file);
    }
    const bool failed = std::ferror(file) != 0;
    // Saved before fclose, which may overwrite errno.
    const int error = errno;
    std::fclose(file);
    // The count really read replaces the size found on opening, so the refusal text quotes a
    // number above the limit.
    check->size = got;
    if (failed) return Refuse(check, FileRefusal::Unreadable, error);
    if (got > largestBytes) return Refuse(check, FileRefusal::TooLarge);
    // Drops the spare byte, and more if the file shrank meanwhile, which is accepted. `bytes` is
    // changed only on success.
    read.resize(got);
    *bytes = std::move(read);
    return true;
}

}  // namespace

// The local FileCheck is needed even when the caller wants no details, because ReadOpenedFile
// takes the expected size from it. ReadOpenedFile closes the stream on success and failure alike.
bool ReadRegularFile(const std::string& path, uint64_t largestBytes, std::vector<uint8_t>* bytes,
                     FileCheck* check) {
    FileCheck own;
    if (check == nullptr) check = &own;
    FILE* file = OpenRegularFile(path, largestBytes, check);
    return file != nullptr && ReadOpenedFile(file, largestBytes, bytes, check);
}

FILE* OpenFileForReading(const char* gameName, uint64_t largestBytes, FileCheck* check) {
    FileCheck own;
    if (check == nullptr) check = &own;
    *check = FileCheck{};
    // A null name or an injected fault is reported as an input/output error without touching the
    // file system.
    if (gameName == nullptr || Failed(TakeFault(Op::OpenFile))) {
        Refuse(check, FileRefusal::Unreadable, EIO);
        return nullptr;
    }
    return OpenRegularFile(FindFileForReading(gameName), largestBytes, check);
}

bool ReadFileForReading(const char* gameName, uint64_t largestBytes, std::vector<uint8_t>* bytes,
                        FileCheck* check) {
    FileCheck own;
    if (check == nullptr) check = &own;
    FILE* file = OpenFileForReading(gameName, largestBytes, check);
    return file != nullptr && ReadOpenedFile(file, largestBytes, bytes, check);
}

namespace {

// Added to the full path, so the temporary file lies in the same folder as the final one; rename
// cannot move a file across file systems.
constexpr const char* WritingSuffix = ".part";

std::string Reason(int error) { return std::strerror(error); }

// On failure errno is left from fopen for the caller to read. A leftover temporary file of the
// same name is emptied.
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
    // Kept because the second attempt overwrites errno, and the message gives both reasons.
    const int refused = errno;
    std::string path;
    // Only a folder's refusal leads to the pictures folder: EACCES does, a full disk (ENOSPC) does
    // not.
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
    // Nothing was begun, or it was finished already; `problem` is not set in this case.
    if (file->file == nullptr) return false;
    // Flushing brings out write errors, such as a full disk, that buffering had hidden until now.
    const bool written = std::fflush(file->file) == 0 && std::ferror(file->file) == 0;
    const int writeError = errno;
    const bool closed = std::fclose(file->file) == 0;
    const int closeError = errno;
    // Makes a second call return at the top instead of closing the stream twice.
    file->file = nullptr;
    // The rename is tried only when all before it succeeded, and it replaces an existing file in
    // one step. Nobody sees a half-written file under the final name.
    if (complete && written && closed &&
        std::rename(file->writingPath.c_str(), file->path.c_str()) == 0) {
        if (!host::IsHeadless()) hostvideo::FileCreated(file->path);
        return true;
    }
    if (!complete) *problem = "it could not be written whole";
    else if (!written) *problem = Reason(writeError);
    else if (!closed) *problem = Reason(closeError);
    else *problem = Reason(errno);
    // Removes only the temporary file; an older file under the final name stays as it was.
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
