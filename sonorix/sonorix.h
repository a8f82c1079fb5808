// sonorix: the game's sound library. Records owned by the caller, ten exports.
#pragma once
#include <cstdint>

#include "platform/Music.h"
#include "platform/Riff.h"
#include "platform/Sound.h"
#include "platform/Window.h"

// C linkage gives each export an unmangled name, so two exports cannot share a name and differ
// only in their parameters. Default visibility keeps the symbol exported even in a build that
// hides the others.
#define SONORIX_API extern "C" __attribute__((visibility("default")))

constexpr int32_t SoundStateEmpty = 8;
constexpr int32_t SoundStateLoaded = 16;
constexpr int32_t SoundStateDuplicated = 32;

// Sizes the array inside SoundStruct. Callers own that record, so caller and library must be built
// with the same value or every field after the array moves.
constexpr int SoundDuplicateCount = 40;
constexpr uint32_t PlayOwnBufferOnly = 0x40;  // play flag: never a duplicate

constexpr int32_t SoundKindStatic = 2;
constexpr int32_t SoundKindStream = 4;

// Stream controls that CtrlSong may use.
constexpr int32_t CtrlVolume = 0x80;
// The same number as PlayOwnBufferOnly; the two stay apart only because one is a play flag and the
// other a CtrlSong command.
constexpr int32_t CtrlPan = 0x40;
constexpr int32_t CtrlFrequency = 0x20;
constexpr int32_t CtrlQuery = 0;

// Result codes
enum SonorixResult : int32_t {
    // The sign alone does not sort the results: 14, 31 and 41 are positive, so a test for `< 0`
    // and a test for `!= SX_Ok` disagree on them.
    SX_Ok = 0,
    SX_PlayedDuplicate = 31,
    SX_PrimaryFormatRefused = 14,
    SX_ReleaseFailed = 41,
    SX_CreateDeviceFailed = -11,
    SX_CooperativeLevelFailed = -12,
    SX_PlayFailed = -15,
    SX_OpenFileFailed = -21,
    // Wider than its name: OpenWaveFile also returns it when the RIFF WAVE form or the data chunk
    // is missing.
    SX_NotPcm = -22,
    SX_CreateBufferFailed = -23,
    SX_LockFailed = -25,
    SX_NoRecord = -26,
    SX_BufferLost = -35,
    SX_StopFailed = -41,
    SX_ComInitFailed = -50,
    SX_CreatePerformanceFailed = -51,
    SX_InitPerformanceFailed = -52,
    SX_AddPortFailed = -53,
    SX_CreateLoaderFailed = -54,
    SX_MusicNotEmpty = -55,
    SX_FolderUnreadable = -56,
    SX_SearchFolderRefused = -57,
    SX_NotASegment = -58,
    SX_MidiModeRefused = -59,
    SX_DownloadRefused = -60,
};

// `buffer` must stay the first field, because ReleaseDirectSound gets an untyped pointer and takes
// the record's start for a sound buffer.
struct SoundStruct {
    platform::SoundBuffer* buffer;
    platform::SoundBuffer* duplicates[SoundDuplicateCount];
    uint32_t duplicateCount;
    // Only the pointer is kept here, so the characters must outlive every use of this field.
    const char* fileName;
    int32_t state;
    platform::WaveFormat format;
};

// Here too `buffer` must stay first for ReleaseDirectSound. The file, the two chunks and the
// format are the same set of values that a WaveFile holds.
struct StreamStruct {
    platform::SoundBuffer* buffer;
    int32_t control;
    int32_t state;
    platform::RiffFile* file;
    platform::ChunkInfo riffChunk;
    platform::ChunkInfo dataChunk;
    uint32_t halfSize;
    uint32_t position;
    platform::WaveFormat format;
    platform::BufferCaps* caps;
};

// The first field is a music segment, not a sound buffer, so this record does not meet the
// precondition of ReleaseDirectSound.
struct MusicStruct {
    platform::MusicSegment* segment;
    int32_t state;
};

SONORIX_API int32_t InitDirectSound(platform::WindowHandle window, int32_t withMusic,
                                    int32_t reserved, int32_t channels, int32_t samplesPerSecond,
                                    int32_t bitsPerSample);
SONORIX_API int32_t InitSoundStruct(SoundStruct* sound, StreamStruct* stream, int32_t kind);
// `record` points at a record whose first field is a sound buffer.
SONORIX_API int32_t ReleaseDirectSound(void* record);
SONORIX_API int32_t LoadDirectSound(const char* fileName, SoundStruct* sound, uint32_t flags);
SONORIX_API int32_t PlayDirectSound(SoundStruct* sound, uint32_t flags);
SONORIX_API int32_t LoadDirectSoundStream(const char* fileName, StreamStruct* stream,
                                          uint32_t flags);
SONORIX_API int32_t PlayDirectSoundStream(StreamStruct* stream);
SONORIX_API int32_t StopDirectSoundStream(StreamStruct* stream);
SONORIX_API int32_t CtrlSong(StreamStruct* stream, int32_t command, int32_t value);
SONORIX_API int32_t LoadDMusicFile(const char* fileName, MusicStruct* music);
