/*
 * Translates between key codes and readable names through one table. Both lookups walk it from the
 * start and take the first match, so a new row needs a code and a name of its own. Names are
 * compared whole but without regard to case.
 */
#include "platform/KeyNames.h"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

// clang-format off
constexpr KeyName keyNames[] = {
    {0xCB, "Left"}, {0xCD, "Right"}, {0xC8, "Up"}, {0xD0, "Down"},
    {0x1D, "Left Ctrl"}, {0x9D, "Right Ctrl"},
    {0x2A, "Left Shift"}, {0x36, "Right Shift"},
    {0x38, "Left Alt"}, {0xB8, "Right Alt"},
    {0x39, "Space"}, {0x1C, "Enter"}, {0x0F, "Tab"}, {0x0E, "Backspace"}, {0x01, "Escape"},
    {0xD2, "Insert"}, {0xD3, "Delete"}, {0xC7, "Home"}, {0xCF, "End"},
    {0xC9, "Page Up"}, {0xD1, "Page Down"},
    {0x1E, "A"}, {0x30, "B"}, {0x2E, "C"}, {0x20, "D"}, {0x12, "E"}, {0x21, "F"}, {0x22, "G"},
    {0x23, "H"}, {0x17, "I"}, {0x24, "J"}, {0x25, "K"}, {0x26, "L"}, {0x32, "M"}, {0x31, "N"},
    {0x18, "O"}, {0x19, "P"}, {0x10, "Q"}, {0x13, "R"}, {0x1F, "S"}, {0x14, "T"}, {0x16, "U"},
    {0x2F, "V"}, {0x11, "W"}, {0x2D, "X"}, {0x15, "Y"}, {0x2C, "Z"},
    {0x0B, "0"}, {0x02, "1"}, {0x03, "2"}, {0x04, "3"}, {0x05, "4"},
    {0x06, "5"}, {0x07, "6"}, {0x08, "7"}, {0x09, "8"}, {0x0A, "9"},
    {0x0C, "Minus"}, {0x0D, "Equals"}, {0x1A, "Left Bracket"}, {0x1B, "Right Bracket"},
    {0x27, "Semicolon"}, {0x28, "Apostrophe"}, {0x29, "Grave"}, {0x2B, "Backslash"},
    {0x33, "Comma"}, {0x34, "Period"}, {0x35, "Slash"},
    {0x3B, "F1"}, {0x3C, "F2"}, {0x3D, "F3"}, {0x3E, "F4"}, {0x3F, "F5"}, {0x40, "F6"},
    {0x41, "F7"}, {0x42, "F8"}, {0x43, "F9"}, {0x44, "F10"}, {0x57, "F11"}, {0x58, "F12"},
    {0x52, "Keypad 0"}, {0x4F, "Keypad 1"}, {0x50, "Keypad 2"}, {0x51, "Keypad 3"},
    {0x4B, "Keypad 4"}, {0x4C, "Keypad 5"}, {0x4D, "Keypad 6"}, {0x47, "Keypad 7"},
    {0x48, "Keypad 8"}, {0x49, "Keypad 9"},
    {0x4A, "Keypad Minus"}, {0x4E, "Keypad Plus"}, {0x37, "Keypad Multiply"},
    {0xB5, "Keypad Divide"}, {0x53, "Keypad Period"}, {0x9C, "Keypad Enter"},
    {0xA0, "Mute"}, {0xAE, "Volume Down"}, {0xB0, "Volume Up"}, {0xC5, "Pause"},
};
// clang-format on

bool SameLetters(std::string_view a, std::string_view b) {
    // The sizes must be compared first, because std::equal reads as many characters of `b` as `a`
    // has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values other than EOF, which a plain char can
               // hold, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// The view is of a constant table that lasts as long as the program.
std::span<const KeyName> KeyNames() { return keyNames; }

// No row has code 0, so 0 can mean an unknown name: "left ctrl" gives 0x1D, "ctrl" gives 0.
uint8_t KeyNamed(std::string_view name) {
    for (const KeyName& key : keyNames)
        if (SameLetters(name, key.name)) return key.code;
    return 0;
}

// Null for a code without a row, such as 0, so callers must check before printing. The caller does
// not own the text.
const char* NameOfKey(uint8_t code) {
    for (const KeyName& key : keyNames)
        if (key.code == code) return key.name;
    return nullptr;
}

}  // namespace platform
