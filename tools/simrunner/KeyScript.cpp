/*
 * Turns the rule text into frame ranges with key codes, then answers which codes are held in a
 * given frame. Parse fills the rule list one line at a time, using ParseFrames for the range and
 * KeyCode for the names; KeysAt and LastFrame only read that list, so Parse has to come first.
 */
#include "KeyScript.h"

#include <algorithm>
#include <sstream>

#include "Simulation.h"
#include "platform/Input.h"

namespace {

struct KeyName {
    const char* name;
    uint8_t code;
};

// Names match exactly, in lower case. No entry may have code 0, because KeyCode returns that for
// an unknown name.
constexpr KeyName keyNames[] = {
    {"right", platform::DIK_RIGHT},   {"left", platform::DIK_LEFT},
    {"up", platform::DIK_UP},         {"down", platform::DIK_DOWN},
    {"fire", platform::DIK_LCONTROL}, {"space", platform::DIK_SPACE},
    {"e", platform::DIK_E},           {"escape", platform::DIK_ESCAPE},
    {"s", platform::DIK_S},           {"p", platform::DIK_P},
    {"t", platform::DIK_T},           {"pause", platform::DIK_PAUSE},
    {"away", Simulation::WindowAway},
};

// "12-20" gives 12 and 20, and "12" gives 12 for both ends. A missing number, as in "-5" or "5-",
// makes stoul throw, which ends as false.
bool ParseFrames(const std::string& word, uint32_t* from, uint32_t* to) {
    const size_t dash = word.find('-');
    try {
        size_t used = 0;
        *from = static_cast<uint32_t>(std::stoul(word.substr(0, dash), &used));
        // stoul stops quietly at the first character it can't use, so "12x" would pass as 12
        // without this check.
        if (used != (dash == std::string::npos ? word.size() : dash)) return false;
        *to = *from;
        if (dash != std::string::npos) {
            const std::string rest = word.substr(dash + 1);
            *to = static_cast<uint32_t>(std::stoul(rest, &used));
            if (used != rest.size()) return false;
        }
    } catch (const std::exception&) {
        return false;
    }
    return *from <= *to;
}

}  // namespace

uint8_t KeyScript::KeyCode(const std::string& name) {
    for (const KeyName& key : keyNames)
        if (name == key.name) return key.code;
    return 0;
}

bool KeyScript::Parse(const std::string& text, std::string* error) {
    rules.clear();
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string frames;
        if (!(words >> frames)) continue;
        // A rule with a range but no keys is kept: it holds nothing, yet still counts for
        // LastFrame and so can lengthen a run.
        Rule rule{};
        if (!ParseFrames(frames, &rule.from, &rule.to)) {
            *error = "line " + std::to_string(number) + ": bad frame range '" + frames + "'";
            return false;
        }
        for (std::string key; words >> key;) {
            const uint8_t code = KeyCode(key);
            if (code == 0) {
                *error = "line " + std::to_string(number) + ": unknown key '" + key + "'";
                return false;
            }
            rule.keys.push_back(code);
        }
        rules.push_back(rule);
    }
    return true;
}

// Overlapping rules add up, and a shared key is listed once: "0-10 fire" and "5 fire up" give fire
// and up in frame 5.
std::vector<uint8_t> KeyScript::KeysAt(uint32_t frame) const {
    std::vector<uint8_t> keys;
    for (const Rule& rule : rules)
        if (frame >= rule.from && frame <= rule.to)
            for (uint8_t key : rule.keys)
                if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    return keys;
}

// Gives 0 without rules, the same as for a rule on frame 0 alone.
uint32_t KeyScript::LastFrame() const {
    uint32_t last = 0;
    for (const Rule& rule : rules) last = std::max(last, rule.to);
    return last;
}
