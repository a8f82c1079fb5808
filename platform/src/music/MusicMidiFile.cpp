#include "music/MusicMidiFile.h"

#include <cstring>

namespace platform {
namespace {

constexpr size_t ChunkHeaderBytes = 8;
constexpr uint32_t HeaderLength = 6;

uint32_t BigEndian32(const uint8_t* bytes) {
    return (static_cast<uint32_t>(bytes[0]) << 24) | (static_cast<uint32_t>(bytes[1]) << 16) |
           (static_cast<uint32_t>(bytes[2]) << 8) | bytes[3];
}

bool HasId(const uint8_t* chunk, const char* id) { return std::memcmp(chunk, id, 4) == 0; }

}  // namespace

bool IsStandardMidiFile(const std::vector<uint8_t>& bytes) {
    const size_t size = bytes.size();
    if (size < ChunkHeaderBytes + HeaderLength || !HasId(bytes.data(), "MThd") ||
        BigEndian32(bytes.data() + 4) != HeaderLength) {
        return false;
    }
    bool hasTrack = false;
    // Bytes after the last chunk too short for a header are padding some
    // writers leave; they are not a chunk.
    for (size_t offset = ChunkHeaderBytes + HeaderLength; size - offset >= ChunkHeaderBytes;) {
        const uint32_t length = BigEndian32(bytes.data() + offset + 4);
        if (length > size - offset - ChunkHeaderBytes) return false;
        hasTrack = hasTrack || HasId(bytes.data() + offset, "MTrk");
        offset += ChunkHeaderBytes + length;
    }
    return hasTrack;
}

}  // namespace platform
