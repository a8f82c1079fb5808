/*
 * Computes a CRC-32 a byte at a time through a 256-entry table that the compiler builds, so
 * nothing has to be set up at run time.
 */
#include "shell/Crc32.h"

#include <array>

namespace {

constexpr uint32_t ReversedPolynomial = 0xEDB88320u;

constexpr std::array<uint32_t, 256> MakeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t value = i;
        for (int bit = 0; bit < 8; ++bit)
            value = (value >> 1) ^ ((value & 1) ? ReversedPolynomial : 0);
        table[i] = value;
    }
    return table;
}

constexpr std::array<uint32_t, 256> table = MakeTable();

}  // namespace

uint32_t Crc32(uint32_t crc, const void* bytes, size_t size) {
    const auto* byte = static_cast<const uint8_t*>(bytes);
    // Undoes the inversion the previous call ended with, so data fed in pieces gives the same
    // result as in one call.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ byte[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}
