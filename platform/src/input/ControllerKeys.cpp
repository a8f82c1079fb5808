#include "input/ControllerKeys.h"

#include <cstdlib>

#include "platform/Input.h"

namespace platform::controllerkeys {
namespace {

using host::ControllerAxis;
using host::ControllerButton;

struct ButtonKey {
    ControllerButton button;
    uint8_t key;
};

constexpr ButtonKey buttonKeys[] = {
    {ControllerButton::DpadUp, DIK_UP},     {ControllerButton::DpadDown, DIK_DOWN},
    {ControllerButton::DpadLeft, DIK_LEFT}, {ControllerButton::DpadRight, DIK_RIGHT},
    {ControllerButton::A, DIK_LCONTROL},    {ControllerButton::Start, DIK_SPACE},
    {ControllerButton::Back, DIK_E},
};

struct AxisKeys {
    ControllerAxis axis;
    uint8_t negative;  // the key for a stick pushed left or up
    uint8_t positive;
};

constexpr AxisKeys axisKeys[] = {
    {ControllerAxis::LeftX, DIK_LEFT, DIK_RIGHT},
    {ControllerAxis::LeftY, DIK_UP, DIK_DOWN},
};

}  // namespace

void MergeIntoKeys(const ControllerState& state, uint8_t keys[256]) {
    for (const ButtonKey& pair : buttonKeys)
        if (state.buttons[static_cast<size_t>(pair.button)]) keys[pair.key] = 0x80;
    for (const AxisKeys& pair : axisKeys) {
        const int value = state.axes[static_cast<size_t>(pair.axis)];
        if (std::abs(value) <= StickDeadZone) continue;
        keys[value < 0 ? pair.negative : pair.positive] = 0x80;
    }
}

}  // namespace platform::controllerkeys
