/*
 * Writes a 44-byte header and then the samples, with Put16 and Put32 sending the low byte first
 * whatever the machine's own byte order. The sizes in the header are worked out from the sample
 * count beforehand, so nothing has to be patched afterwards.
 */
#include "WavFile.h"

#include <cstdio>

namespace {

void Put16(std::FILE* file, uint16_t value) {
    const unsigned char bytes[] = {static_cast<unsigned char>(value),
                                   static_cast<unsigned char>(value >> 8)};
    std::fwrite(bytes, 1, 2, file);
}

void Put32(std::FILE* file, uint32_t value) {
    Put16(file, static_cast<uint16_t>(value));
    Put16(file, static_cast<uint16_t>(value >> 16));
}

}  // namespace

bool WriteWavFile(const std::string& path, const std::vector<int16_t>& samples, int channels,
                  int rate) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    // Bytes for one sample of each channel: stereo gives 4, and at 44,100 Hz a byte rate of
    // 176,400.
    const uint16_t blockAlign = static_cast<uint16_t>(channels * 2);
    std::fwrite("RIFF", 1, 4, file);
    // The size leaves out the first 8 bytes of the file: 44 - 8 = 36, plus the samples.
    Put32(file, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, file);
    Put32(file, 16);
    Put16(file, 1);
    Put16(file, static_cast<uint16_t>(channels));
    Put32(file, static_cast<uint32_t>(rate));
    Put32(file, static_cast<uint32_t>(rate) * blockAlign);
    Put16(file, blockAlign);
    Put16(file, 16);
    std::fwrite("data", 1, 4, file);
    Put32(file, dataBytes);
    for (int16_t sample : samples) Put16(file, static_cast<uint16_t>(sample));
    return std::fclose(file) == 0;
}
