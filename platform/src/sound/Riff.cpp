// The RIFF reader. Chunk sizes come from the file and are not trusted: a
// chunk that claims more than its parent (or the file) holds is cut at that
// end, and every search moves on by at least a chunk header, so truncated or
// hostile files end a search instead of running off the file.
#include "platform/Riff.h"

#include <algorithm>
#include <cstdio>

#include "platform/Faults.h"
#include "platform/Files.h"

namespace platform {

struct RiffFile {
    FILE* stream = nullptr;
    uint32_t size = 0;
};

namespace {

constexpr uint32_t HeaderBytes = 8;
constexpr uint32_t FormTypeBytes = 4;
const uint32_t RiffId = MakeFourCC('R', 'I', 'F', 'F');
const uint32_t ListId = MakeFourCC('L', 'I', 'S', 'T');

uint32_t Tell(RiffFile* file) { return static_cast<uint32_t>(std::ftell(file->stream)); }

bool SeekTo(RiffFile* file, uint64_t offset) {
    const auto clamped = static_cast<long>(std::min<uint64_t>(offset, file->size));
    return std::fseek(file->stream, clamped, SEEK_SET) == 0;
}

bool ReadWord(RiffFile* file, uint32_t* word) {
    uint8_t bytes[4];
    if (std::fread(bytes, 1, sizeof bytes, file->stream) != sizeof bytes) return false;
    *word = MakeFourCC(static_cast<char>(bytes[0]), static_cast<char>(bytes[1]),
                       static_cast<char>(bytes[2]), static_cast<char>(bytes[3]));
    return true;
}

// Reads the chunk header at `offset`; a RIFF or LIST chunk also has its form
// type read. False when the header does not fit before `end`.
bool ReadHeader(RiffFile* file, uint32_t offset, uint32_t end, ChunkInfo* chunk) {
    if (offset > end || end - offset < HeaderBytes || !SeekTo(file, offset)) return false;
    ChunkInfo found;
    if (!ReadWord(file, &found.ckid) || !ReadWord(file, &found.cksize)) return false;
    found.dataOffset = offset + HeaderBytes;
    found.claimedSize = found.cksize;
    found.cksize = std::min(found.cksize, end - found.dataOffset);
    if (found.ckid == RiffId || found.ckid == ListId) {
        if (found.cksize < FormTypeBytes || !ReadWord(file, &found.fccType)) return false;
    }
    *chunk = found;
    return true;
}

bool Matches(const ChunkInfo& found, const ChunkInfo& wanted, uint32_t flags) {
    if (flags & MMIO_FINDRIFF) return found.ckid == RiffId && found.fccType == wanted.fccType;
    if (flags & MMIO_FINDLIST) return found.ckid == ListId && found.fccType == wanted.fccType;
    if (flags & MMIO_FINDCHUNK) return found.ckid == wanted.ckid;
    return true;
}

uint64_t EndOf(const ChunkInfo& chunk) {
    return static_cast<uint64_t>(chunk.dataOffset) + chunk.cksize + (chunk.cksize & 1);
}

}  // namespace

RiffFile* RiffOpen(const char* fileName, uint32_t flags) {
    if (flags != MMIO_READ || Failed(TakeFault(Op::RiffOpen))) return nullptr;
    FileCheck check;
    FILE* stream = OpenFileForReading(fileName, LargestRiffFileBytes, &check);
    if (stream == nullptr) return nullptr;
    return new RiffFile{stream, static_cast<uint32_t>(check.size)};
}

int RiffDescend(RiffFile* file, ChunkInfo* chunk, const ChunkInfo* parent, uint32_t flags) {
    if (file == nullptr || chunk == nullptr) return MMIOERR_CHUNKNOTFOUND;
    const uint32_t end =
        parent != nullptr
            ? static_cast<uint32_t>(std::min<uint64_t>(
                  static_cast<uint64_t>(parent->dataOffset) + parent->cksize, file->size))
            : file->size;
    uint32_t offset = Tell(file);
    ChunkInfo found;
    while (ReadHeader(file, offset, end, &found)) {
        if (Matches(found, *chunk, flags)) {
            *chunk = found;
            // Inside a form the data goes on after its type.
            const bool isForm = found.ckid == RiffId || found.ckid == ListId;
            SeekTo(file, found.dataOffset + (isForm ? FormTypeBytes : 0));
            return MMSYSERR_NOERROR;
        }
        offset = static_cast<uint32_t>(std::min<uint64_t>(EndOf(found), end));
    }
    SeekTo(file, end);
    return MMIOERR_CHUNKNOTFOUND;
}

int RiffAscend(RiffFile* file, ChunkInfo* chunk) {
    if (file == nullptr || chunk == nullptr) return MMIOERR_CANNOTSEEK;
    return SeekTo(file, EndOf(*chunk)) ? MMSYSERR_NOERROR : MMIOERR_CANNOTSEEK;
}

int32_t RiffRead(RiffFile* file, void* buffer, int32_t bytes) {
    if (file == nullptr || buffer == nullptr || bytes < 0) return -1;
    if (Failed(TakeFault(Op::RiffRead))) return -1;
    const size_t read = std::fread(buffer, 1, static_cast<size_t>(bytes), file->stream);
    if (read == 0 && std::ferror(file->stream)) return -1;
    return static_cast<int32_t>(read);
}

int32_t RiffSeek(RiffFile* file, int32_t offset, int origin) {
    if (file == nullptr || origin < 0 || origin > 2) return -1;
    const int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END;
    if (std::fseek(file->stream, offset, whence) != 0) return -1;
    return static_cast<int32_t>(std::ftell(file->stream));
}

int RiffClose(RiffFile* file) {
    if (file == nullptr) return MMIOERR_CANNOTSEEK;
    std::fclose(file->stream);
    delete file;
    return MMSYSERR_NOERROR;
}

}  // namespace platform
