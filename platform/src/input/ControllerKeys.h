// A game controller read as keys: the one mapping both hosts merge into the
// keyboard state, so the game's key flags stay its only input. Which key a
// control presses is set by SetControllerKey (platform/Input.h).
#pragma once
#include <array>
#include <cstdint>

#include "platform/Host.h"

namespace platform::controllerkeys {

constexpr size_t ButtonCount = static_cast<size_t>(host::ControllerButton::DpadRight) + 1;
constexpr size_t AxisCount = static_cast<size_t>(host::ControllerAxis::RightY) + 1;

// A stick this close to the middle counts as let go, so a worn stick that
// rests a little off centre does not steer.
constexpr int StickDeadZone = 8000;

struct ControllerState {
    std::array<bool, ButtonCount> buttons{};
    std::array<int16_t, AxisCount> axes{};

    bool& Button(host::ControllerButton button) { return buttons[static_cast<size_t>(button)]; }
    int16_t& Axis(host::ControllerAxis axis) { return axes[static_cast<size_t>(axis)]; }
};

// Sets the keys the controller's held buttons and pushed stick stand for in
// a 256-byte keyboard state (0x80 while held); other keys stay as they are.
void MergeIntoKeys(const ControllerState& state, uint8_t keys[256]);
// Points every control back at the game's own key.
void ResetKeys();

}  // namespace platform::controllerkeys
