// Static sounds: a whole file in one buffer, overlapping plays on duplicates.
#include "LibraryState.h"
#include "WaveFile.h"
#include "sonorix.h"

namespace {

// DSBCAPS_STATIC | DSBCAPS_LOCSOFTWARE | DSBCAPS_GETCURRENTPOSITION2
constexpr uint32_t StaticBufferFlags = platform::DSBCAPS_STATIC | platform::DSBCAPS_LOCSOFTWARE |
                                       platform::DSBCAPS_GETCURRENTPOSITION2;

// Copies the sound data into the buffer; a failed lock or read leaves it as
// it is (the load still succeeds, as it always has).
void FillBuffer(platform::SoundBuffer* buffer, platform::RiffFile* file, uint32_t bytes) {
    void* part1 = nullptr;
    void* part2 = nullptr;
    uint32_t bytes1 = 0;
    uint32_t bytes2 = 0;
    if (platform::Failed(buffer->Lock(0, bytes, &part1, &bytes1, &part2, &bytes2, 0))) return;
    platform::RiffRead(file, part1, static_cast<int32_t>(bytes1));
    if (part2 != nullptr) platform::RiffRead(file, part2, static_cast<int32_t>(bytes2));
    buffer->Unlock(part1, bytes1, part2, bytes2);
}

// The buffer could not be duplicated, so it is taken as lost: it goes, and
// the file is loaded again without the caller's first flags.
void Rebuild(SoundStruct* sound) {
    sound->buffer->Stop();
    sound->buffer->Release();
    sound->buffer = nullptr;
    sound->duplicateCount = 0;
    sound->state = SoundStateEmpty;
    LoadDirectSound(sound->fileName, sound, StaticBufferFlags);
}

}  // namespace

using namespace sonorix;

SONORIX_API int32_t LoadDirectSound(const char* fileName, SoundStruct* sound, uint32_t flags) {
    WaveFile wave;
    const int32_t opened = OpenWaveFile(fileName, &wave);
    if (opened != SX_Ok) return opened;

    platform::BufferDesc desc;
    desc.flags = flags | StaticBufferFlags;
    desc.bufferBytes = wave.dataChunk.cksize;
    desc.format = &wave.format;
    platform::SoundBuffer* buffer = nullptr;
    if (soundDevice == nullptr || platform::Failed(soundDevice->CreateSoundBuffer(desc, &buffer))) {
        platform::RiffClose(wave.file);
        return SX_CreateBufferFailed;
    }
    FillBuffer(buffer, wave.file, wave.dataChunk.cksize);
    platform::RiffClose(wave.file);

    sound->buffer = buffer;
    sound->duplicateCount = 0;
    sound->fileName = fileName;
    sound->state = SoundStateLoaded;
    sound->format = wave.format;
    return SX_Ok;
}

SONORIX_API int32_t PlayDirectSound(SoundStruct* sound, uint32_t flags) {
    // A record without a buffer is as empty as one marked so.
    if (sound->state == SoundStateEmpty || sound->buffer == nullptr) return SX_BufferLost;
    uint32_t position = 0;
    sound->buffer->GetCurrentPosition(&position, nullptr);

    if (position == 0 || flags == PlayOwnBufferOnly) {
        const platform::Result played =
            sound->buffer->Play(0, 0, flags == PlayOwnBufferOnly ? 0 : flags);
        if (played == platform::Ok) return SX_Ok;
        return played == platform::ErrBufferLost ? SX_BufferLost : SX_PlayFailed;
    }

    // Still sounding: play a duplicate. A full set of duplicates drops this
    // play and starts again at slot 0 with the next.
    if (sound->duplicateCount >= SoundDuplicateCount) {
        sound->duplicateCount = 0;
        return SX_Ok;
    }
    platform::SoundBuffer*& slot = sound->duplicates[sound->duplicateCount];
    if (slot != nullptr) {
        slot->Release();
        slot = nullptr;
    }
    if (platform::Failed(soundDevice->DuplicateSoundBuffer(sound->buffer, &slot))) {
        Rebuild(sound);
        return SX_Ok;
    }
    slot->Play(0, 0, flags);
    sound->state = SoundStateDuplicated;
    sound->duplicateCount += 1;
    return SX_PlayedDuplicate;
}
