// Builds RIFF files byte by byte, for the cases no tool writes on purpose.
#pragma once
#include <cstdint>
#include <string>

namespace wavebuilder {

std::string Word(uint16_t value);
std::string Dword(uint32_t value);
// A chunk with its header and, for an odd size, the pad byte.
std::string Chunk(const char* id, const std::string& body);
std::string Riff(const char* formType, const std::string& body);
// The body of a format chunk: 16 bytes, or 18 with the extra size.
std::string Format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits,
                   bool withExtraSize = false);
// A whole PCM wave file of these sample bytes.
std::string PcmWave(uint16_t channels, uint32_t rate, uint16_t bits, const std::string& samples);
// Writes the bytes to `path` (folders made as needed) and returns it.
std::string WriteFile(const std::string& path, const std::string& bytes);

}  // namespace wavebuilder
