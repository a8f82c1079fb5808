// The library's one sound device, and the music objects when asked for.
#include "LibraryState.h"
#include "sonorix.h"

namespace sonorix {

platform::SoundDevice* soundDevice = nullptr;
platform::MusicPerformance* musicPerformance = nullptr;
platform::MusicLoader* musicLoader = nullptr;
uint32_t lastPlayPosition = 0;

namespace {

// Needs soundDevice to be open, as the performance is initialised on it. Each step has its own
// error code and the first failure returns at once, keeping what was created before it:
// musicPerformance can be set while musicLoader is still null, and LoadDMusicFile then refuses.
int32_t InitMusic(platform::WindowHandle window) {
    using platform::Failed;
    if (Failed(platform::CoInitialize())) return SX_ComInitFailed;
    if (Failed(platform::CreateMusicPerformance(&musicPerformance)))
        return SX_CreatePerformanceFailed;
    if (Failed(musicPerformance->Init(soundDevice, window))) return SX_InitPerformanceFailed;
    if (Failed(musicPerformance->AddPort(nullptr))) return SX_AddPortFailed;
    if (Failed(platform::CreateMusicLoader(&musicLoader))) return SX_CreateLoaderFailed;
    return SX_Ok;
}

}  // namespace
}  // namespace sonorix

using namespace sonorix;

// Opens the device, claims it for the window, sets the output format through the primary buffer
// and starts that buffer looping; music objects follow only when withMusic is 1. A failure after
// the device was created leaves soundDevice set, so success is told by the returned code and not
// by the pointer.
SONORIX_API int32_t InitDirectSound(platform::WindowHandle window, int32_t withMusic, int32_t,
                                    int32_t channels, int32_t samplesPerSecond,
                                    int32_t bitsPerSample) {
    using platform::Failed;
    if (Failed(platform::CreateSoundDevice(&soundDevice))) return SX_CreateDeviceFailed;
    if (Failed(soundDevice->SetCooperativeLevel(window, platform::DSSCL_EXCLUSIVE))) {
        return SX_CooperativeLevelFailed;
    }

    platform::BufferDesc primaryDesc;
    primaryDesc.flags = platform::DSBCAPS_PRIMARYBUFFER;
    platform::SoundBuffer* primary = nullptr;
    if (Failed(soundDevice->CreateSoundBuffer(primaryDesc, &primary))) return SX_CreateBufferFailed;

    platform::WaveFormat format;
    format.formatTag = platform::WaveFormatPcm;
    format.channels = static_cast<uint16_t>(channels);
    format.samplesPerSec = static_cast<uint32_t>(samplesPerSecond);
    // One sample for each channel: 8 bits and 2 channels give 2 bytes, which at 44100 frames a
    // second makes 88200 bytes a second.
    format.blockAlign = static_cast<uint16_t>(bitsPerSample / 8 * channels);
    format.avgBytesPerSec = format.blockAlign * format.samplesPerSec;
    format.bitsPerSample = static_cast<uint16_t>(bitsPerSample);
    format.extraSize = 0;
    if (Failed(primary->SetFormat(format))) return SX_PrimaryFormatRefused;
    // Keeps the mixer running; the library holds no reference to the primary buffer.
    primary->Play(0, 0, platform::DSBPLAY_LOOPING);

    if (withMusic == 1) return InitMusic(window);
    return SX_Ok;
}
