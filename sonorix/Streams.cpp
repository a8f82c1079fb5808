// Streamed sounds: the file stays open and plays through a looping buffer of
// two seconds that the caller's pump refills half by half.
#include <algorithm>

#include "LibraryState.h"
#include "WaveFile.h"
#include "sonorix.h"

namespace {

constexpr uint32_t StreamBufferFlags = platform::DSBCAPS_LOCSOFTWARE |
                                       platform::DSBCAPS_GLOBALFOCUS |
                                       platform::DSBCAPS_GETCURRENTPOSITION2;

int32_t ReadSome(platform::RiffFile* file, uint8_t* into, uint32_t bytes) {
    const int32_t read = platform::RiffRead(file, into, static_cast<int32_t>(bytes));
    return std::max(read, 0);
}

// Fills `bytes` from the file's place in the sound data. Where the data ends
// first, it goes on once from the data's first byte, so the music loops
// without a gap; chunks after the data are never played as sound. Only whole
// sample blocks loop: a stray byte at the end would shift every later sample.
void ReadLooping(const StreamStruct* stream, uint8_t* into, uint32_t bytes) {
    const platform::ChunkInfo& data = stream->dataChunk;
    const uint32_t block = std::max<uint32_t>(stream->format.blockAlign, 1);
    const uint32_t loopBytes = data.cksize - data.cksize % block;
    const uint32_t dataEnd = data.dataOffset + loopBytes;
    const int32_t place = platform::RiffSeek(stream->file, 0, 1);
    const uint32_t left = place >= 0 && static_cast<uint32_t>(place) < dataEnd
                              ? dataEnd - static_cast<uint32_t>(place)
                              : 0;
    const auto read = static_cast<uint32_t>(ReadSome(stream->file, into, std::min(bytes, left)));
    if (read == bytes) return;
    platform::RiffSeek(stream->file, static_cast<int32_t>(data.dataOffset), 0);
    ReadSome(stream->file, into + read, std::min(bytes - read, loopBytes));
}

// Unsigned 8-bit samples are silent at 0x80; signed 16-bit ones at 0.
void FillWithSilence(platform::SoundBuffer* buffer, const platform::WaveFormat& format) {
    void* part1 = nullptr;
    uint32_t bytes1 = 0;
    if (platform::Failed(buffer->Lock(0, 0, &part1, &bytes1, nullptr, nullptr,
                                      platform::DSBLOCK_ENTIREBUFFER))) {
        return;
    }
    const uint8_t silence = format.bitsPerSample == 8 ? 0x80 : 0x00;
    std::fill_n(static_cast<uint8_t*>(part1), bytes1, silence);
    buffer->Unlock(part1, bytes1, nullptr, 0);
}

}  // namespace

using namespace sonorix;

SONORIX_API int32_t LoadDirectSoundStream(const char* fileName, StreamStruct* stream,
                                          uint32_t flags) {
    WaveFile wave;
    const int32_t opened = OpenWaveFile(fileName, &wave);
    if (opened != SX_Ok) return opened;

    platform::BufferDesc desc;
    desc.flags = flags | StreamBufferFlags;
    desc.bufferBytes = 2 * wave.format.avgBytesPerSec;
    desc.format = &wave.format;
    platform::SoundBuffer* buffer = nullptr;
    if (soundDevice == nullptr || platform::Failed(soundDevice->CreateSoundBuffer(desc, &buffer))) {
        platform::RiffClose(wave.file);
        return SX_CreateBufferFailed;
    }
    FillWithSilence(buffer, wave.format);
    buffer->Play(0, 0, platform::DSBPLAY_LOOPING);

    stream->buffer = buffer;
    stream->file = wave.file;
    stream->riffChunk = wave.riffChunk;
    stream->dataChunk = wave.dataChunk;
    stream->halfSize = desc.bufferBytes / 2;
    stream->format = wave.format;
    stream->state = SoundStateLoaded;
    return SX_Ok;
}

SONORIX_API int32_t PlayDirectSoundStream(StreamStruct* stream) {
    if (stream->buffer == nullptr) return SX_BufferLost;
    uint32_t position = 0;
    stream->buffer->GetCurrentPosition(&position, nullptr);
    const uint32_t half = stream->halfSize;

    // Refill when play has crossed into the second half or wrapped into the first.
    const bool due = (position >= half && lastPlayPosition < half) || position < lastPlayPosition;
    if (!due) {
        lastPlayPosition = position;
        return SX_Ok;
    }
    void* part1 = nullptr;
    void* part2 = nullptr;
    uint32_t bytes1 = 0;
    uint32_t bytes2 = 0;
    const uint32_t offset = position < half ? half : 0;
    if (platform::Failed(stream->buffer->Lock(offset, half, &part1, &bytes1, &part2, &bytes2, 0))) {
        return SX_LockFailed;
    }
    ReadLooping(stream, static_cast<uint8_t*>(part1), bytes1);
    stream->buffer->Unlock(part1, bytes1, part2, bytes2);
    lastPlayPosition = position;
    return SX_Ok;
}

SONORIX_API int32_t StopDirectSoundStream(StreamStruct* stream) {
    // Nothing to stop when the stream never loaded.
    if (stream->buffer == nullptr) return SX_Ok;
    return platform::Failed(stream->buffer->Stop()) ? SX_StopFailed : SX_Ok;
}

SONORIX_API int32_t CtrlSong(StreamStruct* stream, int32_t command, int32_t value) {
    if (stream->state == SoundStateEmpty || stream->buffer == nullptr) return SX_BufferLost;
    if (command == CtrlQuery) {
        if (stream->caps != nullptr) stream->buffer->GetCaps(stream->caps);
        stream->buffer->GetCurrentPosition(&stream->position, nullptr);
    }
    if (stream->control == 0) return SX_NoRecord;

    platform::Result result = platform::Ok;
    if (command == CtrlVolume && stream->control == CtrlVolume) {
        result = stream->buffer->SetVolume(value);
    } else if (command == CtrlPan && stream->control == CtrlPan) {
        result = stream->buffer->SetPan(value);
    } else if (command == CtrlFrequency && stream->control == CtrlFrequency) {
        result = stream->buffer->SetFrequency(static_cast<uint32_t>(value));
    }
    return platform::Failed(result) ? SX_PlayFailed : SX_Ok;
}
