/*
 * Translates between a KeyMap and the text of its key lines. Read takes one line apart: it matches
 * the name before the equals sign against each action, then ReadKeys looks up the comma-separated
 * key names after it. Text and WriteHelp go the other way through KeysText, and all three build
 * the action's name with LineName, so a written name is matched again on reading.
 */
#include "shell/KeyLines.h"

#include <sstream>
#include <string_view>

#include "platform/KeyNames.h"

namespace {

constexpr std::string_view prefix = "key-";

// Text of blanks alone gives an empty view; without that early return, substr would throw on npos.
std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string LineName(KeyAction action) { return std::string(prefix) + KeyMap::Name(action); }

std::string KeysText(std::span<const uint8_t> keys) {
    std::string text;
    for (uint8_t key : keys) {
        if (!text.empty()) text += ", ";
        text += platform::NameOfKey(key);
    }
    return text;
}

// The keys named in `value`, separated by commas; false at a name no key has
// (given in `unknown`).
bool ReadKeys(std::string_view value, std::vector<uint8_t>* keys, std::string* unknown) {
    keys->clear();
    while (true) {
        // With "Left Ctrl, Right Ctrl" the comma is at 9: the first name is "Left Ctrl", and
        // dropping 10 characters leaves " Right Ctrl" for the next turn. With no comma left,
        // substr takes the whole rest.
        const size_t comma = value.find(',');
        const std::string_view name = Trimmed(value.substr(0, comma));
        const uint8_t key = platform::KeyNamed(name);
        if (key == 0) {
            *unknown = name;
            return false;
        }
        keys->push_back(key);
        if (comma == std::string_view::npos) return true;
        value.remove_prefix(comma + 1);
    }
}

}  // namespace

bool KeyLines::Read(const std::string& line, KeyMap* keys, std::string* problem) {
    const size_t equals = line.find('=');
    // On a false return neither `keys` nor `problem` has been touched.
    if (equals == std::string::npos) return false;
    const std::string_view name = Trimmed(std::string_view(line).substr(0, equals));
    for (KeyAction action : KeyMap::Actions()) {
        if (name != LineName(action)) continue;
        // The keys gather in a list of their own, so a line with one unknown name binds none of
        // its keys.
        std::vector<uint8_t> named;
        std::string unknown;
        if (ReadKeys(std::string_view(line).substr(equals + 1), &named, &unknown)) {
            keys->Bind(action, std::move(named));
            problem->clear();
        } else {
            // The defaults go in before the message is built, because KeysText reads them back
            // from the map.
            keys->BindDefault(action);
            *problem = std::string(name) + " names '" + unknown +
                       "', which is no key the game knows; " + KeyMap::Name(action) + " keeps " +
                       KeysText(keys->Keys(action));
        }
        return true;
    }
    return false;
}

std::string KeyLines::Text(const KeyMap& keys) {
    std::ostringstream text;
    text << "\n# The keys of each action by name, several separated by commas;\n"
            "# QuarnetDemo --help lists the names.\n";
    for (KeyAction action : KeyMap::Actions())
        text << LineName(action) << " = " << KeysText(keys.Keys(action)) << "\n";
    return text.str();
}

void KeyLines::WriteHelp(std::ostream& out) {
    const KeyMap defaults;
    out << "The settings file can give each action other keys (these are the game's):\n";
    for (KeyAction action : KeyMap::Actions())
        out << "  " << LineName(action) << " = " << KeysText(defaults.Keys(action)) << "\n";
    out << "Key names (any case; several keys separated by commas):\n ";
    size_t column = 1;
    for (const platform::KeyName& key : platform::KeyNames()) {
        const std::string_view name = key.name;
        // A name costs its length plus 2, for the space before it and the comma after: 9 letters
        // still fit at column 67 (67 + 11 = 78), but at 68 they start a new line.
        if (column + name.size() + 2 > 78) {
            out << "\n ";
            column = 1;
        }
        out << " " << name << (&key != &platform::KeyNames().back() ? "," : "\n");
        column += name.size() + 2;
    }
}
