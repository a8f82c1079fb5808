// The SDL host's audio output, end to end: run with SDL's disk audio driver,
// a steady sound played through the library must arrive in the captured
// output at its level on both channels.
//   SdlOutputCheck <capture file> <scratch wave file>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "sonorix.h"
#include "sound/WaveBuilder.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const char* capture = argv[1];
    // Half a second of 0xC0: 16384 as a 16-bit sample.
    const std::string wave = wavebuilder::WriteFile(
        argv[2], wavebuilder::PcmWave(1, 22050, 8, std::string(11025, '\xC0')));

    static SoundStruct sound;
    InitSoundStruct(&sound, nullptr, SoundKindStatic);
    if (InitDirectSound(nullptr, 0, 0, 2, 44100, 8) != SX_Ok) {
        std::fprintf(stderr, "no sound device\n");
        return 1;
    }
    if (LoadDirectSound(wave.c_str(), &sound, 0) != SX_Ok || PlayDirectSound(&sound, 0) != SX_Ok) {
        std::fprintf(stderr, "cannot play %s\n", wave.c_str());
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    // The last reference closes the output, and SDL closes the capture file.
    platform::SoundDevice* device = nullptr;
    platform::CreateSoundDevice(&device);
    while (device->Release() != 0) {
    }

    std::ifstream in(capture, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<int16_t> samples(bytes.size() / 2);
    std::copy_n(bytes.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
    size_t atLevel = 0;
    for (int16_t sample : samples) atLevel += sample == 16384;
    // Half a second of stereo at 44100 Hz: 44100 samples at the level.
    std::printf("captured %zu samples, %zu at the sound's level\n", samples.size(), atLevel);
    return atLevel == 44100 ? 0 : 1;
}
