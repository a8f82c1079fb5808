// Which keys the simulated player holds in which frame.
//
// The text format, one rule per line ('#' starts a comment):
//     FROM-TO KEY...     hold the keys from frame FROM to frame TO, both included
//     FROM KEY...        hold them in frame FROM only
// Keys: right left up down fire space e escape s p t, and away: the game's
// window in the background.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class KeyScript {
public:
    // False, with an error naming the line, for a rule it cannot read.
    bool Parse(const std::string& text, std::string* error);
    // The key codes held in `frame`.
    std::vector<uint8_t> KeysAt(uint32_t frame) const;
    // The last frame any rule names.
    uint32_t LastFrame() const;

    // The key code of a key name, or 0 for an unknown name.
    static uint8_t KeyCode(const std::string& name);

private:
    struct Rule {
        uint32_t from;
        uint32_t to;
        std::vector<uint8_t> keys;
    };
    std::vector<Rule> rules;
};
