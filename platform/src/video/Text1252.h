// Windows-1252 text (the game's own bytes) to UTF-8, for what SDL shows.
#pragma once
#include <string>

namespace platform {

// Null gives an empty text; bytes with no character in the code page become U+FFFD.
std::string Cp1252ToUtf8(const char* text);

}  // namespace platform
