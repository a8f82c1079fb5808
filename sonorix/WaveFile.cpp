#include "WaveFile.h"

#include "sonorix.h"

namespace sonorix {
namespace {

using platform::ChunkInfo;
using platform::MakeFourCC;

constexpr int32_t FormatBytes = 18;
constexpr uint32_t PcmFormatBytes = 16;

uint16_t Word(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)); }
uint32_t Dword(const uint8_t* bytes) {
    return Word(bytes) | (static_cast<uint32_t>(Word(bytes + 2)) << 16);
}

// The 18 bytes of the wave format record, read from the start of the format
// chunk. With the usual 16-byte chunk the extra size comes from the two bytes
// after it; where the file ends sooner it is 0.
bool ReadFormat(platform::RiffFile* file, platform::WaveFormat* format) {
    uint8_t bytes[FormatBytes] = {};
    if (platform::RiffRead(file, bytes, FormatBytes) < static_cast<int32_t>(PcmFormatBytes)) {
        return false;
    }
    format->formatTag = Word(bytes);
    format->channels = Word(bytes + 2);
    format->samplesPerSec = Dword(bytes + 4);
    format->avgBytesPerSec = Dword(bytes + 8);
    format->blockAlign = Word(bytes + 12);
    format->bitsPerSample = Word(bytes + 14);
    format->extraSize = Word(bytes + 16);
    return true;
}

int32_t ParseWave(WaveFile* wave) {
    wave->riffChunk.fccType = MakeFourCC('W', 'A', 'V', 'E');
    if (platform::RiffDescend(wave->file, &wave->riffChunk, nullptr, platform::MMIO_FINDRIFF) !=
        0) {
        return SX_NotPcm;
    }
    // The format must come first; whatever else comes first would be read as
    // a format and give a buffer of noise.
    ChunkInfo formatChunk;
    if (platform::RiffDescend(wave->file, &formatChunk, &wave->riffChunk, 0) != 0 ||
        formatChunk.ckid != MakeFourCC('f', 'm', 't', ' ') || formatChunk.cksize < PcmFormatBytes ||
        !ReadFormat(wave->file, &wave->format) ||
        wave->format.formatTag != platform::WaveFormatPcm) {
        return SX_NotPcm;
    }
    platform::RiffAscend(wave->file, &formatChunk);
    wave->dataChunk.ckid = MakeFourCC('d', 'a', 't', 'a');
    if (platform::RiffDescend(wave->file, &wave->dataChunk, &wave->riffChunk,
                              platform::MMIO_FINDCHUNK) != 0) {
        return SX_NotPcm;
    }
    return SX_Ok;
}

}  // namespace

int32_t OpenWaveFile(const char* fileName, WaveFile* wave) {
    *wave = WaveFile{};
    wave->file = platform::RiffOpen(fileName, platform::MMIO_READ);
    if (wave->file == nullptr) return SX_OpenFileFailed;
    const int32_t result = ParseWave(wave);
    if (result != SX_Ok) {
        platform::RiffClose(wave->file);
        wave->file = nullptr;
    }
    return result;
}

}  // namespace sonorix
