// The names of the keys, as the settings file and the help spell them
// ("Left Ctrl", "A", "F1", "Keypad Plus"), by the classic PC key codes.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

struct KeyName {
    uint8_t code;
    const char* name;
};

// Every key a player can name, in the order the help lists them.
std::span<const KeyName> KeyNames();

// The code of the key called `name` (any case), or 0 when no key is.
uint8_t KeyNamed(std::string_view name);

// The name of the key with `code`, or null when it has none.
const char* NameOfKey(uint8_t code);

}  // namespace platform
