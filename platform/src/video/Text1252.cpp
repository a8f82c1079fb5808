/*
 * Turns each Windows-1252 byte into a Unicode character, through a table for 0x80-0x9F and
 * unchanged elsewhere, and appends it as UTF-8.
 */
#include "video/Text1252.h"

#include <cstdint>

namespace platform {
namespace {

// 0x80-0x9F are the only bytes that differ from Latin-1; 0 marks a hole.
constexpr char16_t highControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Handles characters up to 0xFFFF, which covers the table and U+FFFD. The euro sign 0x20AC takes
// three bytes: E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string Cp1252ToUtf8(const char* text) {
    std::string out;
    if (text == nullptr) return out;
    for (const char* p = text; *p != '\0'; ++p) {
        // Where char is signed, bytes from 0x80 up are negative and would miss the table's range
        // without this cast.
        const uint8_t byte = static_cast<uint8_t>(*p);
        char32_t c = byte;
        if (byte >= 0x80 && byte < 0xA0)
            c = highControls[byte - 0x80] ? highControls[byte - 0x80] : 0xFFFD;
        AppendUtf8(out, c);
    }
    return out;
}

}  // namespace platform
