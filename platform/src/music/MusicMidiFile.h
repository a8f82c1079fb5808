// Recognising a Standard MIDI File, the one kind of object the loader takes.
#pragma once
#include <cstdint>
#include <vector>

namespace platform {

// A header chunk "MThd" of length 6 first, then chunks that each fit in the
// file, at least one of them a track "MTrk". Chunk lengths are big-endian.
bool IsStandardMidiFile(const std::vector<uint8_t>& bytes);

}  // namespace platform
