/*
 * Edits a name frame by frame. Start sets the offered text and the keys already down; HandleKeys
 * compares each frame's keys with those kept in held_, acts on new presses, and then keeps the new
 * state for the next call.
 */
#include "shell/NameEntry.h"

#include <cstring>

#include "shell/HighScores.h"

namespace {

// What the arrow keys step through, in this order.
constexpr char Picked[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 ";
constexpr int PickedCount = sizeof Picked - 1;

// The zero test is needed because strchr also finds the string's terminator.
bool MayHold(char c) { return c != 0 && std::strchr(Picked, c) != nullptr; }

}  // namespace

std::string NameEntry::Offered(const char* login) {
    std::string name;
    // Characters that may not be held are dropped, not replaced, and a null login gives an empty
    // name.
    for (const char* c = login; c != nullptr && *c != 0; ++c)
        if (MayHold(*c) && name.size() < HighScores::MaxNameLength) name += *c;
    return name;
}

void NameEntry::Start(const char* login, const KeyState& held) {
    name_ = Offered(login);
    held_ = held;
}

void NameEntry::Pick(int direction) {
    if (name_.empty()) {
        name_.push_back(Picked[0]);
        return;
    }
    char& last = name_.back();
    const char* at = std::strchr(Picked, last);
    const int index = at != nullptr ? static_cast<int>(at - Picked) : 0;
    // Adding PickedCount keeps the remainder from going negative: down from 'A' gives (0 - 1 + 63)
    // % 63 = 62, the space, and up from there returns to 'A'.
    last = Picked[(index + direction + PickedCount) % PickedCount];
}

bool NameEntry::HandleKeys(const KeyState& keys) {
    const auto pressed = [&](uint8_t KeyState::*key) { return keys.*key && !(held_.*key); };
    const bool typed = keys.letter != 0 && keys.letter != held_.letter;
    // Space ends the name, so a space inside it comes from the arrow keys; other keys of the
    // ending frame are ignored.
    const bool ended =
        pressed(&KeyState::enter) || pressed(&KeyState::space) || pressed(&KeyState::escape);
    const bool roomLeft = name_.size() < HighScores::MaxNameLength;
    if (!ended) {
        if (typed && roomLeft) name_.push_back(keys.letter);
        if (pressed(&KeyState::backspace) || pressed(&KeyState::left))
            if (!name_.empty()) name_.pop_back();
        if (pressed(&KeyState::right) && roomLeft) name_.push_back(Picked[0]);
        if (pressed(&KeyState::up)) Pick(1);
        if (pressed(&KeyState::down)) Pick(-1);
    }
    held_ = keys;
    return ended;
}
