// The music loader: any bytes as a MIDI file, loaded as a segment.
#include <cstdlib>

#include "ScratchFolder.h"
#include "platform/Host.h"
#include "sonorix.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::host::UseHeadless();
    EnterScratchFolder();
    // With music: the performance and the loader.
    if (InitDirectSound(nullptr, 1, 0, 2, 44100, 16) != SX_Ok) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteInputFile("fuzz.mid", data, size);
    MusicStruct music{nullptr, SoundStateEmpty};
    if (LoadDMusicFile("fuzz.mid", &music) != SX_Ok) return 0;
    if (music.segment == nullptr) std::abort();
    music.segment->Release();
    return 0;
}
