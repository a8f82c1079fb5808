// CRC-32 (the polynomial of zip and PNG): the checksums of recordings. Our own,
// since the browser build has no zlib to take it from.
#pragma once
#include <cstddef>
#include <cstdint>

// Continues `crc` (0 to begin) over `size` bytes.
uint32_t Crc32(uint32_t crc, const void* bytes, size_t size);
