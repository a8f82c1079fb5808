// Which keys do what: each of the player's actions has one or more keys, the
// game's own by default. A key named for two actions does both.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/KeyState.h"

enum class KeyAction {
    Right,
    Left,
    Up,
    Down,
    Fire,
    Start,
    EndGame,
    Leave,
    Screenshot,
    FreeBomb,
    SkipText,
    VolumeDown,
    VolumeUp,
    Mute,
    Pause,
};
constexpr size_t KeyActionCount = 15;

class KeyMap {
public:
    // Every action on the game's own keys.
    KeyMap();

    // The action's short name, as in a settings line ("fire").
    static const char* Name(KeyAction action);
    static std::span<const KeyAction> Actions();

    std::span<const uint8_t> Keys(KeyAction action) const;
    void Bind(KeyAction action, std::vector<uint8_t> keys);
    void BindDefault(KeyAction action);

    // The flags of the actions whose keys are held in `keys` (256 bytes by
    // PC key code, 0x80 while held).
    KeyState Read(const uint8_t keys[256]) const;

    // Points each of a game controller's controls at the first key of its
    // action, so the controller steers, fires, starts and ends as the keys do.
    void LeadController() const;

    bool operator==(const KeyMap&) const = default;

private:
    std::array<std::vector<uint8_t>, KeyActionCount> keys_;
};
