// Resetting and releasing the caller's sound records.
#include "sonorix.h"

// The pointer that matches kind must not be null; an unknown kind changes nothing and still
// returns SX_Ok if either pointer is given. Buffers are forgotten here, not released.
SONORIX_API int32_t InitSoundStruct(SoundStruct* sound, StreamStruct* stream, int32_t kind) {
    if (sound == nullptr && stream == nullptr) return SX_NoRecord;
    if (kind == SoundKindStatic) {
        if (sound == nullptr) return SX_NoRecord;
        sound->buffer = nullptr;
        for (auto& duplicate : sound->duplicates) duplicate = nullptr;
        sound->duplicateCount = 0;
        sound->fileName = nullptr;
        sound->state = SoundStateEmpty;
    } else if (kind == SoundKindStream) {
        if (stream == nullptr) return SX_NoRecord;
        stream->buffer = nullptr;
        stream->control = 0;
        stream->halfSize = 0;
        stream->state = SoundStateEmpty;
    }
    return SX_Ok;
}

SONORIX_API int32_t ReleaseDirectSound(void* record) {
    if (record == nullptr) return SX_ReleaseFailed;
    // Reads the record's first bytes as its buffer pointer, so buffer must stay the first member
    // of any record passed in.
    auto* buffer = *static_cast<platform::SoundBuffer**>(record);
    if (buffer == nullptr) return SX_ReleaseFailed;
    buffer->Release();
    return SX_Ok;
}
