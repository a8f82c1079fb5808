// Streamed music: any bytes as a music file, opened as a stream and pumped
// while the mixer plays it, past the end of its data and round again.
#include <cstdlib>
#include <vector>

#include "ScratchFolder.h"
#include "platform/Host.h"
#include "sonorix.h"

namespace {

constexpr int Pumps = 6;
constexpr uint32_t MixFramesPerPump = 11025;  // a quarter of a second

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::host::UseHeadless();
    EnterScratchFolder();
    if (InitDirectSound(nullptr, 0, 0, 2, 44100, 8) != SX_Ok) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteInputFile("data/fuzz.qnw", data, size);
    StreamStruct stream;
    InitSoundStruct(nullptr, &stream, SoundKindStream);
    if (LoadDirectSoundStream("data\\fuzz.qnw", &stream, platform::DSBCAPS_CTRLVOLUME) != SX_Ok)
        return 0;
    std::vector<int16_t> mixed;
    for (int pump = 0; pump < Pumps; ++pump) {
        platform::MixFrames(MixFramesPerPump, &mixed);
        PlayDirectSoundStream(&stream);
        mixed.clear();
    }
    StopDirectSoundStream(&stream);
    ReleaseDirectSound(&stream);
    platform::RiffClose(stream.file);
    return 0;
}
