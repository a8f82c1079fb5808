/*
 * Builds the complete file in memory, a 44-byte header and then the interleaved samples, and
 * writes it in one go. Mono and stereo share one path that takes a list of channel pointers,
 * borrowed only for the call. Numbers go out byte by byte, lowest first, so the result does not
 * depend on the machine's byte order.
 */
#include "WaveWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace soundgen {
namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// Clamping first keeps loud samples from wrapping round to the opposite sign. Both ends scale by
// 32767, so -1.0 becomes -32767 and -32768 never occurs.
std::uint16_t ToPcm(float sample) {
    const long value = std::lround(std::clamp(static_cast<double>(sample), -1.0, 1.0) * 32767.0);
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
}

bool Write(const std::string& path, const std::vector<const Samples*>& channels) {
    // The first channel sets the length, so the others must hold at least as many samples.
    const std::uint32_t frames = static_cast<std::uint32_t>(channels[0]->size());
    const std::uint32_t channelCount = static_cast<std::uint32_t>(channels.size());
    const std::uint32_t blockAlign = 2 * channelCount;
    const std::uint32_t dataSize = frames * blockAlign;

    std::vector<std::uint8_t> out;
    out.reserve(44 + dataSize);
    PutTag(out, "RIFF");
    // Counts everything after this field: 1000 stereo frames take 4000 data bytes, which gives
    // 4036 here.
    Put32(out, 36 + dataSize);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channelCount);
    Put32(out, kSampleRate);
    Put32(out, kSampleRate * blockAlign);
    Put16(out, blockAlign);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataSize);
    for (std::uint32_t n = 0; n < frames; ++n) {
        for (const Samples* channel : channels) {
            Put16(out, ToPcm((*channel)[n]));
        }
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

}  // namespace

bool WriteWave(const std::string& path, const Samples& mono) { return Write(path, {&mono}); }

bool WriteWave(const std::string& path, const StereoSamples& stereo) {
    return Write(path, {&stereo.left, &stereo.right});
}

}  // namespace soundgen
