// Static sounds: any bytes as a sound file, loaded as the game loads its
// effects, played over itself on duplicates and mixed.
#include <cstdlib>
#include <vector>

#include "ScratchFolder.h"
#include "platform/Host.h"
#include "sonorix.h"

namespace {

constexpr uint32_t MixFramesPerPlay = 2048;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::host::UseHeadless();
    EnterScratchFolder();
    // The game's device: stereo, 44.1 kHz, 8 bits.
    if (InitDirectSound(nullptr, 0, 0, 2, 44100, 8) != SX_Ok) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteInputFile("data/fuzz.qnw", data, size);
    SoundStruct sound;
    InitSoundStruct(&sound, nullptr, SoundKindStatic);
    if (LoadDirectSound("data\\fuzz.qnw", &sound, platform::DSBCAPS_CTRLVOLUME) != SX_Ok) return 0;
    std::vector<int16_t> mixed;
    for (int play = 0; play < 3; ++play) {
        PlayDirectSound(&sound, 0);
        platform::MixFrames(MixFramesPerPlay, &mixed);
    }
    for (platform::SoundBuffer* duplicate : sound.duplicates)
        if (duplicate != nullptr) duplicate->Release();
    ReleaseDirectSound(&sound);
    return 0;
}
