#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "host/SoundOutput.h"
#include "sound/SoundMixer.h"

namespace platform::soundoutput {
namespace {

constexpr Uint16 FramesPerCallback = 1024;

SDL_AudioDeviceID device = 0;
bool audioStarted = false;
uint16_t openChannels = 0;  // read by the audio thread while the device is open

void FillFromMixer(void* userdata, Uint8* stream, int length) {
    const auto channels = *static_cast<const uint16_t*>(userdata);
    const auto frames = static_cast<uint32_t>(length) / (channels * sizeof(int16_t));
    if (!SoundMixer::Instance().Mix(frames, reinterpret_cast<int16_t*>(stream))) {
        std::memset(stream, 0, static_cast<size_t>(length));
    }
}

}  // namespace

bool InitAudio() {
    if (audioStarted) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        TellProblem(std::string("no audio output: ") + SDL_GetError());
        return false;
    }
    audioStarted = true;
    return true;
}

bool Open(const WaveFormat& output) {
    Close();
    openChannels = output.channels;
    SDL_AudioSpec wanted{};
    wanted.freq = static_cast<int>(output.samplesPerSec);
    wanted.format = AUDIO_S16SYS;
    wanted.channels = static_cast<Uint8>(output.channels);
    wanted.samples = FramesPerCallback;
    wanted.callback = FillFromMixer;
    wanted.userdata = &openChannels;
    // No changes allowed: SDL converts to what the hardware wants.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        TellProblem(std::string("cannot open the audio device: ") + SDL_GetError());
        return false;
    }
    // The game never closes its sound device; the process's end must, before
    // the global objects that own the playing buffers are destroyed under the
    // audio thread. Handlers registered now run before those destructors.
    static bool closesAtExit = false;
    if (!closesAtExit) closesAtExit = std::atexit(Close) == 0;
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void Close() {
    if (device == 0) return;
    SDL_CloseAudioDevice(device);
    device = 0;
}

}  // namespace platform::soundoutput
