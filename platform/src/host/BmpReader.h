// Reading a BMP file into 8-bit red, green, blue triples, top row first; the
// host's own reader does the decoding.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace platform::bmpreader {

// Ok, ErrNotFound (no regular file of at most LargestBitmapFileBytes to
// read), ErrBadFormat (reason on stderr, naming the
// file) or ErrOutOfMemory.
Result Read(const std::string& path, int* width, int* height, std::vector<uint8_t>* rgb);

}  // namespace platform::bmpreader
