// Wide names handed to the music loader, back to the bytes of the file system.
#pragma once
#include <string>

namespace platform {

// The inverse of MultiByteToWideChar; a character beyond one byte becomes '?'.
std::string WideToBytes(const wchar_t* text);

}  // namespace platform
