// The browser host's sound output: a Web Audio graph at the device's rate
// whose requests for samples are answered by the software mixer.
#include "web/WebSoundOutput.h"

#include <emscripten.h>

#include <vector>

#include "sound/SoundMixer.h"

namespace platform::soundoutput {
namespace {

// JavaScript bodies: clang-format would split its operators.
// clang-format off
EM_JS(void, PageStartAudio, (int rate, int channels), {
    Module.page.startAudio(rate, channels, (frames) => {
        const samples = _WebSoundMix(frames);
        return samples ? HEAP16.subarray(samples >> 1, (samples >> 1) + frames * channels) : null;
    });
});
EM_JS(void, PageStopAudio, (), { Module.page.stopAudio(); });
// clang-format on

WaveFormat openFormat;  // zero channels while closed
std::vector<int16_t> mixed;

}  // namespace

bool InitAudio() { return true; }

bool Open(const WaveFormat& output) {
    Close();
    openFormat = output;
    return true;
}

void Close() {
    if (openFormat.channels == 0) return;
    openFormat = WaveFormat{};
    PageStopAudio();
}

void StartOnGesture() {
    if (openFormat.channels != 0)
        PageStartAudio(static_cast<int>(openFormat.samplesPerSec), openFormat.channels);
}

}  // namespace platform::soundoutput

// The page's audio graph asks for `frames` interleaved 16-bit frames; null
// while nothing can be mixed.
extern "C" EMSCRIPTEN_KEEPALIVE const int16_t* WebSoundMix(uint32_t frames) {
    using namespace platform;
    const uint32_t channels = soundoutput::openFormat.channels;
    if (channels == 0) return nullptr;
    soundoutput::mixed.resize(static_cast<size_t>(frames) * channels);
    return SoundMixer::Instance().Mix(frames, soundoutput::mixed.data()) ? soundoutput::mixed.data()
                                                                         : nullptr;
}

// A click or a tap on the page starts the sound as a key does.
extern "C" EMSCRIPTEN_KEEPALIVE void WebStartSound() { platform::soundoutput::StartOnGesture(); }
