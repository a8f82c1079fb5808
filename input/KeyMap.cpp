/*
 * Translates raw key bytes into the game's action flags by way of a key list for each action. One
 * constant table holds each action's name, flag and default keys, in enum order, so an action's
 * number indexes both the table and the lists. The constructor fills the lists from the table and
 * Bind replaces them one at a time. Read and LeadController work from the lists as they are when
 * called, so the controller has to be led again after a rebinding.
 */
#include "input/KeyMap.h"

#include "platform/Input.h"

namespace {

using namespace platform;

struct ActionRow {
    KeyAction action;
    const char* name;
    // A pointer to member lets Read set the right flag without a switch. The flag's name can
    // differ from the action's: Start sets `space`.
    uint8_t KeyState::*flag;
    uint8_t defaults[3];  // the game's own keys, 0 past the last
};

// clang-format off
constexpr ActionRow actionRows[] = {
    {KeyAction::Right, "right", &KeyState::right, {DIK_RIGHT}},
    {KeyAction::Left, "left", &KeyState::left, {DIK_LEFT}},
    {KeyAction::Up, "up", &KeyState::up, {DIK_UP}},
    {KeyAction::Down, "down", &KeyState::down, {DIK_DOWN}},
    {KeyAction::Fire, "fire", &KeyState::fire, {DIK_LCONTROL, DIK_RCONTROL}},
    {KeyAction::Start, "start", &KeyState::space, {DIK_SPACE}},
    {KeyAction::EndGame, "end", &KeyState::keyE, {DIK_E}},
    {KeyAction::Leave, "leave", &KeyState::escape, {DIK_ESCAPE}},
    {KeyAction::Screenshot, "screenshot", &KeyState::keyS, {DIK_S}},
    {KeyAction::FreeBomb, "free-bomb", &KeyState::keyP, {DIK_P}},
    {KeyAction::SkipText, "skip", &KeyState::keyT, {DIK_T}},
    {KeyAction::VolumeDown, "volume-down", &KeyState::volumeDown, {DIK_MINUS, DIK_SUBTRACT, DIK_VOLUMEDOWN}},
    {KeyAction::VolumeUp, "volume-up", &KeyState::volumeUp, {DIK_EQUALS, DIK_ADD, DIK_VOLUMEUP}},
    {KeyAction::Mute, "mute", &KeyState::mute, {DIK_M, DIK_MUTE}},
    {KeyAction::Pause, "pause", &KeyState::pause, {DIK_PAUSE, DIK_F1}},
};
// clang-format on
static_assert(std::size(actionRows) == KeyActionCount);
// RowOf indexes by enum value, so a row out of place would silently give an action another one's
// name and keys; this stops the build instead.
static_assert([] {
    for (size_t i = 0; i < KeyActionCount; ++i)
        if (static_cast<size_t>(actionRows[i].action) != i) return false;
    return true;
}());

// The actions in the table's order, which is the enum's.
constexpr std::array<KeyAction, KeyActionCount> actions = [] {
    std::array<KeyAction, KeyActionCount> list{};
    for (size_t i = 0; i < KeyActionCount; ++i) list[i] = actionRows[i].action;
    return list;
}();

const ActionRow& RowOf(KeyAction action) { return actionRows[static_cast<size_t>(action)]; }

struct ControlAction {
    ControllerControl control;
    KeyAction action;
};

// Actions missing here, such as Pause, are not led to a controller control.
constexpr ControlAction controlActions[] = {
    {ControllerControl::Up, KeyAction::Up},       {ControllerControl::Down, KeyAction::Down},
    {ControllerControl::Left, KeyAction::Left},   {ControllerControl::Right, KeyAction::Right},
    {ControllerControl::Fire, KeyAction::Fire},   {ControllerControl::Start, KeyAction::Start},
    {ControllerControl::End, KeyAction::EndGame},
};

}  // namespace

KeyMap::KeyMap() {
    for (KeyAction action : actions) BindDefault(action);
}

const char* KeyMap::Name(KeyAction action) { return RowOf(action).name; }
std::span<const KeyAction> KeyMap::Actions() { return actions; }

std::span<const uint8_t> KeyMap::Keys(KeyAction action) const {
    // A view of the stored list, not a copy; binding the same action again can leave it dangling.
    return keys_[static_cast<size_t>(action)];
}

// Replaces the whole list. An empty one is allowed, and Read then never sets that action's flag.
void KeyMap::Bind(KeyAction action, std::vector<uint8_t> keys) {
    keys_[static_cast<size_t>(action)] = std::move(keys);
}

void KeyMap::BindDefault(KeyAction action) {
    std::vector<uint8_t> keys;
    // Zeros fill the unused places: Fire lists two keys, so its third entry is skipped.
    for (uint8_t key : RowOf(action).defaults)
        if (key != 0) keys.push_back(key);
    Bind(action, std::move(keys));
}

void KeyMap::LeadController() const {
    for (const ControlAction& pair : controlActions) {
        const std::span<const uint8_t> bound = Keys(pair.action);
        // An empty list has no first element to read, so the first default stands in: Up without
        // keys passes DIK_UP.
        SetControllerKey(pair.control, bound.empty() ? RowOf(pair.action).defaults[0] : bound[0]);
    }
}

KeyState KeyMap::Read(const uint8_t keys[256]) const {
    KeyState state = {};
    // Flags are only ever set here, never cleared, so one held key is enough: either Ctrl gives
    // `fire` = 1 by default, and a key in two lists sets both flags.
    for (KeyAction action : actions)
        for (uint8_t key : Keys(action))
            if (keys[key] & 0x80) state.*RowOf(action).flag = 1;
    return state;
}
