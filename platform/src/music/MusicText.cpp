/*
 * Widens bytes one for one and narrows them back, so byte 0xE9 survives the round trip.
 */
#include "music/MusicText.h"

#include "platform/Music.h"

namespace platform {

int MultiByteToWideChar(const char* text, wchar_t* out, int capacity) {
    if (text == nullptr || out == nullptr || capacity <= 0) return 0;
    int written = 0;
    for (const char* p = text;; ++p) {
        // The terminator counts: "abc" needs capacity 4 and returns 4; with 3 it returns 0,
        // leaving out unterminated.
        if (written == capacity) return 0;
        out[written++] = static_cast<wchar_t>(static_cast<unsigned char>(*p));
        if (*p == '\0') return written;
    }
}

std::string WideToBytes(const wchar_t* text) {
    std::string bytes;
    if (text == nullptr) return bytes;
    for (const wchar_t* p = text; *p != L'\0'; ++p) {
        bytes += *p >= 0 && *p <= 0xFF ? static_cast<char>(*p) : '?';
    }
    return bytes;
}

}  // namespace platform
