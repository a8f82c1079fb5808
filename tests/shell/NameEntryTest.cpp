// Typing a name for the best games: the keyboard types, the arrow keys (a
// controller's D-pad) pick letters, a key held acts once, and Return or Space
// end the name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/NameEntry.h"

namespace {

KeyState Letter(char c) {
    KeyState keys = {};
    keys.letter = c;
    return keys;
}

KeyState Key(uint8_t KeyState::*key) {
    KeyState keys = {};
    keys.*key = 1;
    return keys;
}

// Each key pressed in a frame of its own and let go in the next; the name,
// and whether it was ended.
std::pair<std::string, bool> Typed(const char* login, const std::vector<KeyState>& presses) {
    NameEntry entry;
    entry.Start(login, {});
    bool ended = false;
    for (const KeyState& keys : presses) {
        ended = entry.HandleKeys(keys) || ended;
        ended = entry.HandleKeys({}) || ended;
    }
    return {entry.Name(), ended};
}

TEST(NameEntry, TheKeyboardAndTheDPadMakeTheName) {
    const KeyState up = Key(&KeyState::up), down = Key(&KeyState::down);
    const KeyState right = Key(&KeyState::right), left = Key(&KeyState::left);
    const struct {
        const char* what;
        const char* login;
        std::vector<KeyState> presses;
        std::string name;
        bool ended;
    } cases[] = {
        {"the login offered, cut to what a name holds", "anna.k-2_", {}, "annak2", false},
        {"a long login cut to twelve", "abcdefghijklmnop", {}, "abcdefghijkl", false},
        {"typed after the login", "anna", {Letter('B'), Letter('7')}, "annaB7", false},
        {"Backspace and left take letters away",
         "anna",
         {Key(&KeyState::backspace), left},
         "an",
         false},
        {"nothing to take away", "", {left, Key(&KeyState::backspace)}, "", false},
        {"the D-pad on an empty name begins with A", "", {up}, "A", false},
        {"up and down step the last letter", "", {right, up, up, right, down}, "C ", false},
        {"a thirteenth letter does not go in",
         "abcdefghijkl",
         {Letter('x'), right},
         "abcdefghijkl",
         false},
        {"Return ends it", "anna", {Key(&KeyState::enter)}, "anna", true},
        {"Space ends it", "anna", {Key(&KeyState::space)}, "anna", true},
    };
    for (const auto& c : cases) {
        const auto [name, ended] = Typed(c.login, c.presses);
        EXPECT_EQ(name, c.name) << c.what;
        EXPECT_EQ(ended, c.ended) << c.what;
    }
}

TEST(NameEntry, AKeyHeldActsOnceAndOneHeldAtTheStartNotAtAll) {
    KeyState spaceAndA = Key(&KeyState::space);
    spaceAndA.letter = 'a';
    NameEntry entry;
    entry.Start("", spaceAndA);
    for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(entry.HandleKeys(spaceAndA));
    EXPECT_EQ(entry.Name(), "");
    for (int frame = 0; frame < 5; ++frame) entry.HandleKeys(Letter('b'));
    EXPECT_EQ(entry.Name(), "b");
    entry.HandleKeys(Letter('c'));  // the next letter at once
    EXPECT_EQ(entry.Name(), "bc");
    EXPECT_TRUE(entry.HandleKeys(Key(&KeyState::space)));
}

}  // namespace
