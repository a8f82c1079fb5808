/*
 * Turns a controller's held buttons and left stick into pressed keys. Two fixed tables lead from
 * buttons and stick directions to controls, and a changeable one from controls to keys.
 * MergeIntoKeys looks the keys up on every call, so a key set by SetControllerKey counts from the
 * next merge.
 */
#include "input/ControllerKeys.h"

#include <cstdlib>

#include "platform/Input.h"

namespace platform::controllerkeys {
namespace {

using host::ControllerAxis;
using host::ControllerButton;

// Relies on End being the last control; one added after it would fall outside the tables.
constexpr size_t ControlCount = static_cast<size_t>(ControllerControl::End) + 1;
// By control, in ControllerControl's order.
constexpr std::array<uint8_t, ControlCount> GameKeys = {
    DIK_UP, DIK_DOWN, DIK_LEFT, DIK_RIGHT, DIK_LCONTROL, DIK_SPACE, DIK_E};
std::array<uint8_t, ControlCount> controlKeys = GameKeys;

uint8_t KeyOf(ControllerControl control) { return controlKeys[static_cast<size_t>(control)]; }

struct ButtonControl {
    ControllerButton button;
    ControllerControl control;
};

constexpr ButtonControl buttonControls[] = {
    {ControllerButton::DpadUp, ControllerControl::Up},
    {ControllerButton::DpadDown, ControllerControl::Down},
    {ControllerButton::DpadLeft, ControllerControl::Left},
    {ControllerButton::DpadRight, ControllerControl::Right},
    {ControllerButton::A, ControllerControl::Fire},
    {ControllerButton::Start, ControllerControl::Start},
    {ControllerButton::Back, ControllerControl::End},
};

struct AxisControls {
    ControllerAxis axis;
    ControllerControl negative;  // a stick pushed left or up
    ControllerControl positive;
};

constexpr AxisControls axisControls[] = {
    {ControllerAxis::LeftX, ControllerControl::Left, ControllerControl::Right},
    {ControllerAxis::LeftY, ControllerControl::Up, ControllerControl::Down},
};

}  // namespace

// Only sets keys and never clears one, so the keyboard, the buttons and the stick can hold the
// same key together.
void MergeIntoKeys(const ControllerState& state, uint8_t keys[256]) {
    for (const ButtonControl& pair : buttonControls)
        if (state.buttons[static_cast<size_t>(pair.button)]) keys[KeyOf(pair.control)] = 0x80;
    for (const AxisControls& pair : axisControls) {
        // Widened to int, so the absolute value of -32768 fits. On LeftX, -8000 counts as let go
        // and -8001 presses Left's key.
        const int value = state.axes[static_cast<size_t>(pair.axis)];
        if (std::abs(value) <= StickDeadZone) continue;
        keys[KeyOf(value < 0 ? pair.negative : pair.positive)] = 0x80;
    }
}

void ResetKeys() { controlKeys = GameKeys; }

}  // namespace platform::controllerkeys

namespace platform {

void SetControllerKey(ControllerControl control, uint8_t key) {
    controllerkeys::controlKeys[static_cast<size_t>(control)] = key;
}

}  // namespace platform
