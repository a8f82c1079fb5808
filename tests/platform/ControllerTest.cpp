// The game controller as the keyboard state shows it on the headless host,
// through the same mapping the SDL host merges its controllers with.
#include <array>
#include <initializer_list>

#include "PlatformTestSupport.h"

using namespace platform;
using host::ControllerAxis;
using host::ControllerButton;

namespace {

using Controller = platformtest::KeyboardTest;

// Every byte is 0x80 for the expected keys and 0 for all others.
void ExpectOnly(const std::array<uint8_t, 256>& keys, std::initializer_list<uint8_t> held) {
    for (int code = 0; code < 256; ++code) {
        bool expected = false;
        for (uint8_t key : held) expected = expected || key == code;
        EXPECT_EQ(keys[code], expected ? 0x80 : 0) << "key code " << code;
    }
}

TEST_F(Controller, EachButtonReadsAsItsKey) {
    struct Case {
        ControllerButton button;
        std::initializer_list<uint8_t> keys;
    };
    const Case cases[] = {
        {ControllerButton::DpadUp, {DIK_UP}},
        {ControllerButton::DpadDown, {DIK_DOWN}},
        {ControllerButton::DpadLeft, {DIK_LEFT}},
        {ControllerButton::DpadRight, {DIK_RIGHT}},
        {ControllerButton::A, {DIK_LCONTROL}},
        {ControllerButton::Start, {DIK_SPACE}},
        {ControllerButton::Back, {DIK_E}},
        {ControllerButton::B, {}},
        {ControllerButton::X, {}},
        {ControllerButton::Y, {}},
    };
    host::ConnectController(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.button));
        std::array<uint8_t, 256> keys{};
        host::SetControllerButton(c.button, true);
        ASSERT_EQ(Read(keys), Ok);
        ExpectOnly(keys, c.keys);
        host::SetControllerButton(c.button, false);
        ASSERT_EQ(Read(keys), Ok);
        ExpectOnly(keys, {});
    }
}

TEST_F(Controller, TheLeftStickSteersOutsideItsDeadZone) {
    struct Case {
        ControllerAxis axis;
        int16_t value;
        std::initializer_list<uint8_t> keys;
    };
    const Case cases[] = {
        {ControllerAxis::LeftX, -32768, {DIK_LEFT}}, {ControllerAxis::LeftX, 32767, {DIK_RIGHT}},
        {ControllerAxis::LeftY, -20000, {DIK_UP}},   {ControllerAxis::LeftY, 20000, {DIK_DOWN}},
        {ControllerAxis::LeftX, 8001, {DIK_RIGHT}},  {ControllerAxis::LeftY, -8001, {DIK_UP}},
        {ControllerAxis::LeftX, 8000, {}},           {ControllerAxis::LeftY, -8000, {}},
        {ControllerAxis::RightX, 32767, {}},         {ControllerAxis::RightY, -32768, {}},
    };
    host::ConnectController(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.axis) << " at " << c.value);
        std::array<uint8_t, 256> keys{};
        host::SetControllerAxis(c.axis, c.value);
        ASSERT_EQ(Read(keys), Ok);
        ExpectOnly(keys, c.keys);
        host::SetControllerAxis(c.axis, 0);
    }

    // Pushed to a corner, the stick holds two arrows, as two keys would.
    host::SetControllerAxis(ControllerAxis::LeftX, 30000);
    host::SetControllerAxis(ControllerAxis::LeftY, -30000);
    std::array<uint8_t, 256> keys{};
    ASSERT_EQ(Read(keys), Ok);
    ExpectOnly(keys, {DIK_RIGHT, DIK_UP});
}

TEST_F(Controller, MergesWithTheKeyboard) {
    host::ConnectController(true);
    host::SetKey(DIK_S, true);
    host::SetKey(DIK_UP, true);
    host::SetControllerButton(ControllerButton::A, true);
    host::SetControllerButton(ControllerButton::DpadUp, true);
    std::array<uint8_t, 256> keys{};
    ASSERT_EQ(Read(keys), Ok);
    ExpectOnly(keys, {DIK_S, DIK_UP, DIK_LCONTROL});

    // Letting go of the d-pad leaves the arrow key that is still held.
    host::SetControllerButton(ControllerButton::DpadUp, false);
    ASSERT_EQ(Read(keys), Ok);
    ExpectOnly(keys, {DIK_S, DIK_UP, DIK_LCONTROL});
    host::SetKey(DIK_UP, false);
    ASSERT_EQ(Read(keys), Ok);
    ExpectOnly(keys, {DIK_S, DIK_LCONTROL});

    // Out of the front, the controller is not read any more than the keys are.
    host::SetForeground(false);
    keys.fill(0x11);
    EXPECT_EQ(Read(keys), ErrInputLost);
    EXPECT_EQ(keys[DIK_LCONTROL], 0x11);
}

TEST_F(Controller, PluggingInAndOut) {
    std::array<uint8_t, 256> keys{};
    host::SetControllerButton(ControllerButton::Start, true);  // no controller yet
    ASSERT_EQ(Read(keys), Ok);
    ExpectOnly(keys, {});

    host::ConnectController(true);
    host::SetControllerButton(ControllerButton::Start, true);
    host::SetControllerAxis(ControllerAxis::LeftX, -32768);
    ASSERT_EQ(Read(keys), Ok);
    ExpectOnly(keys, {DIK_SPACE, DIK_LEFT});

    // Pulled out while held: nothing stays held.
    host::ConnectController(false);
    ASSERT_EQ(Read(keys), Ok);
    ExpectOnly(keys, {});

    // Plugged in again, it starts let go.
    host::ConnectController(true);
    ASSERT_EQ(Read(keys), Ok);
    ExpectOnly(keys, {});
    host::SetControllerButton(ControllerButton::Back, true);
    ASSERT_EQ(Read(keys), Ok);
    ExpectOnly(keys, {DIK_E});
}

}  // namespace
