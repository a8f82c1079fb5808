/*
 * Assembles little-endian RIFF bytes in strings from the inside out, so each size field is taken
 * from a body that is already complete.
 */
#include "sound/WaveBuilder.h"

#include <filesystem>
#include <fstream>

namespace wavebuilder {

std::string Word(uint16_t value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string Dword(uint32_t value) {
    return Word(static_cast<uint16_t>(value & 0xFFFF)) + Word(static_cast<uint16_t>(value >> 16));
}

std::string Chunk(const char* id, const std::string& body) {
    // The size field leaves out the pad byte: a 3-byte body is recorded as 3 but takes 12 bytes
    // with header and pad.
    std::string chunk = std::string(id, 4) + Dword(static_cast<uint32_t>(body.size())) + body;
    if (body.size() % 2 != 0) chunk += '\0';
    return chunk;
}

std::string Riff(const char* formType, const std::string& body) {
    return Chunk("RIFF", std::string(formType, 4) + body);
}

std::string Format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits,
                   bool withExtraSize) {
    // Bytes per frame: 2 channels of 16 bits give 4, which at 44100 Hz makes a byte rate of
    // 176400.
    const auto blockAlign = static_cast<uint16_t>(channels * bits / 8);
    std::string body = Word(tag) + Word(channels) + Dword(rate) + Dword(rate * blockAlign) +
                       Word(blockAlign) + Word(bits);
    if (withExtraSize) body += Word(0);
    return body;
}

std::string PcmWave(uint16_t channels, uint32_t rate, uint16_t bits, const std::string& samples) {
    return Riff("WAVE", Chunk("fmt ", Format(1, channels, rate, bits)) + Chunk("data", samples));
}

std::string WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream is destroyed at the end of this statement, so the file is closed before
    // the path is returned.
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

}  // namespace wavebuilder
