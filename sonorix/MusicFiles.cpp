// Loading a MIDI file as a music segment. Nothing in the library plays it.
#include "LibraryState.h"
#include "sonorix.h"

namespace {

constexpr uint32_t MaxPath = 260;
constexpr uint32_t AllGroups = 0xFFFFFFFF;

}  // namespace

using namespace sonorix;

// Points the loader at the current folder, fetches the file as a segment, then prepares and
// downloads it for the performance. The record is written only after every step has succeeded, so
// a failed load leaves it empty and it can be tried again.
SONORIX_API int32_t LoadDMusicFile(const char* fileName, MusicStruct* music) {
    using platform::Failed;
    if (music->state != SoundStateEmpty) return SX_MusicNotEmpty;

    char folder[MaxPath];
    if (!platform::GetCurrentFolder(folder, MaxPath)) return SX_FolderUnreadable;
    wchar_t wideFolder[MaxPath];
    // The loader is null unless InitDirectSound was called with withMusic 1 and got as far as
    // creating it.
    if (musicLoader == nullptr || platform::MultiByteToWideChar(folder, wideFolder, MaxPath) == 0 ||
        Failed(musicLoader->SetSearchDirectory(wideFolder, false))) {
        return SX_SearchFolderRefused;
    }

    wchar_t wideName[MaxPath];
    platform::MusicSegment* segment = nullptr;
    if (platform::MultiByteToWideChar(fileName, wideName, MaxPath) == 0 ||
        Failed(musicLoader->GetObject(wideName, &segment))) {
        return SX_NotASegment;
    }
    // From here on a segment is held, so each failing step releases it before returning.
    if (Failed(segment->SetParam(platform::MusicParamStandardMidiFile, AllGroups, 0, 0,
                                 musicPerformance))) {
        segment->Release();
        return SX_MidiModeRefused;
    }
    if (Failed(
            segment->SetParam(platform::MusicParamDownload, AllGroups, 0, 0, musicPerformance))) {
        segment->Release();
        return SX_DownloadRefused;
    }
    music->segment = segment;
    music->state = SoundStateLoaded;
    return SX_Ok;
}
