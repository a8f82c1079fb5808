// Typing a name for the list of the best games: letters, digits and spaces,
// up to twelve. The keyboard types; the arrow keys (a controller's D-pad)
// pick a letter: up and down change the last one, right adds one, left takes
// it away. Return, Space or Escape end the name; holding a key acts once.
#pragma once
#include <string>

#include "core/KeyState.h"

class NameEntry {
public:
    // Starts with `login`, cut to what a name may hold; `held` do not count.
    void Start(const char* login, const KeyState& held);
    // Acts on the frame's keys; true once the name is ended.
    bool HandleKeys(const KeyState& keys);
    const std::string& Name() const { return name_; }

    // The login name as a name may hold it: the letters, digits and spaces
    // of it, at most twelve.
    static std::string Offered(const char* login);

private:
    void Pick(int direction);

    std::string name_;
    KeyState held_ = {};
};
