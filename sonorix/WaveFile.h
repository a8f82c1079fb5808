// Opening a sound file: the RIFF WAVE form, its format and its data chunk.
#pragma once
#include <cstdint>

#include "platform/Riff.h"
#include "platform/Types.h"

namespace sonorix {

struct WaveFile {
    platform::RiffFile* file = nullptr;
    platform::ChunkInfo riffChunk;
    platform::ChunkInfo dataChunk;
    platform::WaveFormat format;
};

// Opens `fileName` and leaves it at the first byte of the sound data.
// Returns SX_Ok, SX_OpenFileFailed, or SX_NotPcm (file closed) for a file
// without a RIFF WAVE form, without "fmt " as its first sub-chunk, with a
// format that is not PCM, or without a data chunk after the format.
int32_t OpenWaveFile(const char* fileName, WaveFile* wave);

}  // namespace sonorix
