// The settings file's key lines, one an action: "key-fire = Left Ctrl, Right Ctrl"
// names the keys that fire, by the names of platform/KeyNames.h.
#pragma once
#include <ostream>
#include <string>

#include "input/KeyMap.h"

class KeyLines {
public:
    // False when `line` ("name = value", trimmed) is no key line. Else the
    // keys it names go into `keys` and true comes back; when it names a key
    // the game does not know, `problem` says so and the action keeps its
    // default keys.
    static bool Read(const std::string& line, KeyMap* keys, std::string* problem);

    // A comment and the line of every action, for the settings file.
    static std::string Text(const KeyMap& keys);

    // The key lines and every key name, for --help.
    static void WriteHelp(std::ostream& out);
};
