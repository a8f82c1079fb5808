// Reading RIFF files chunk by chunk.
#pragma once
#include <cstdint>

#include "platform/Types.h"

namespace platform {

constexpr uint32_t MMIO_READ = 0x0;
constexpr uint32_t MMIO_FINDCHUNK = 0x10;
constexpr uint32_t MMIO_FINDRIFF = 0x20;
constexpr uint32_t MMIO_FINDLIST = 0x40;
constexpr int MMSYSERR_NOERROR = 0;
constexpr int MMIOERR_CHUNKNOTFOUND = 265;
constexpr int MMIOERR_CANNOTOPEN = 257;
constexpr int MMIOERR_CANNOTSEEK = 262;

constexpr uint32_t MakeFourCC(char a, char b, char c, char d) {
    return static_cast<uint32_t>(static_cast<uint8_t>(a)) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8) |
           (static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24);
}

struct ChunkInfo {
    uint32_t ckid = 0;
    uint32_t cksize = 0;       // cut at the end of its parent or of the file
    uint32_t claimedSize = 0;  // what the chunk's header says
    uint32_t fccType = 0;
    uint32_t dataOffset = 0;  // file offset of the chunk's data
    uint32_t flags = 0;
};

struct RiffFile;

// The game's longest sound (its music) is 16 MB; a sound file of more than
// 256 MiB (25 minutes of CD-quality stereo) is refused unread, which also
// keeps offsets inside RiffSeek's signed 32 bits.
constexpr uint64_t LargestRiffFileBytes = 256 * 1024 * 1024;

// Null when the file cannot be opened. `fileName` is a game name.
RiffFile* RiffOpen(const char* fileName, uint32_t flags);
// Enters a chunk. MMIO_FINDRIFF / MMIO_FINDCHUNK search for `chunk->fccType` /
// `chunk->ckid`, inside `parent` when it is given; no flag enters the next chunk.
int RiffDescend(RiffFile* file, ChunkInfo* chunk, const ChunkInfo* parent, uint32_t flags);
// Leaves the chunk: moves past its end and the pad byte.
int RiffAscend(RiffFile* file, ChunkInfo* chunk);
// Returns the bytes read, 0 at the end, -1 on error.
int32_t RiffRead(RiffFile* file, void* buffer, int32_t bytes);
// Seeks from the start (origin 0), the current place (1) or the end (2); returns the new offset or
// -1.
int32_t RiffSeek(RiffFile* file, int32_t offset, int origin);
int RiffClose(RiffFile* file);

}  // namespace platform
