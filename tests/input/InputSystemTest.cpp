/*
 * Drives InputSystem against the headless host: a test presses keys and controller buttons or
 * moves the window to the back through platform::host, then looks at what ReadKeyboard and
 * PollMouse make of it. The fixture resets the host, makes a window and holds a fresh InputSystem,
 * which the tests that press host keys open with InitDirectInput first. Whole key records are
 * compared as arrays in the order of Flags(), so a key that also sets a second flag fails. Where
 * the host cannot give the wanted bytes or count releases, a ScriptedDevice goes straight into the
 * keyboard or mouse pointer.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "input/InputSystem.h"
#include "platform/Faults.h"
#include "platform/Host.h"

namespace {

using platform::host::SetKey;

// The flags of a record in their order, for comparing whole records.
constexpr size_t FlagCount = 14;
// The order here is a contract: KeyCase::flag and every expected array count by it, so 4 is fire,
// 7 escape and 11 volumeDown. An expected list may stop early, as the array fills up with zeros.
std::array<uint8_t, FlagCount> Flags(const KeyState& keys) {
    return {keys.right, keys.left,       keys.up,       keys.down, keys.fire,
            keys.space, keys.keyE,       keys.escape,   keys.keyS, keys.keyP,
            keys.keyT,  keys.volumeDown, keys.volumeUp, keys.mute};
}

// Each test gets its own fixture object and so its own InputSystem, but pressed keys live in the
// host. Some tests end with keys still down, so SetUp resets the host before anything else.
class InputSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::host::ResetHeadless();
        platform::WindowClass windowClass;
        windowClass.procedure = platform::DefWindowProc;
        windowClass.className = "Input Test";
        // The class has to be registered before CreateWindowEx asks for it, under the same name.
        platform::RegisterWindowClass(windowClass);
        window = platform::CreateWindowEx(0, "Input Test", "Input", platform::WS_POPUP, 0, 0, 800,
                                          600, nullptr);
        // A fatal failure in SetUp skips the test body, so no test runs with a null window;
        // TearDown still runs.
        ASSERT_NE(window, nullptr);
    }
    // Also runs after tests that opened no mouse or have released it already, so both releases
    // must cope with a null device.
    void TearDown() override {
        input.ReleaseKeyboard();
        input.ReleaseMouse();
    }

    platform::WindowHandle window = nullptr;
    InputSystem input;
};

struct KeyCase {
    uint8_t keyCode;
    int flag;  // index into Flags()
};

TEST_F(InputSystemTest, EachMappedKeySetsOnlyItsFlag) {
    // Several keys may share a flag: both Ctrl keys give 4, and minus, keypad minus and volume
    // down all give 11.
    const KeyCase table[] = {
        {platform::DIK_RIGHT, 0},   {platform::DIK_LEFT, 1},      {platform::DIK_UP, 2},
        {platform::DIK_DOWN, 3},    {platform::DIK_LCONTROL, 4},  {platform::DIK_RCONTROL, 4},
        {platform::DIK_SPACE, 5},   {platform::DIK_E, 6},         {platform::DIK_ESCAPE, 7},
        {platform::DIK_S, 8},       {platform::DIK_P, 9},         {platform::DIK_T, 10},
        {platform::DIK_MINUS, 11},  {platform::DIK_SUBTRACT, 11}, {platform::DIK_VOLUMEDOWN, 11},
        {platform::DIK_EQUALS, 12}, {platform::DIK_ADD, 12},      {platform::DIK_VOLUMEUP, 12},
        {platform::DIK_M, 13},      {platform::DIK_MUTE, 13}};
    ASSERT_TRUE(input.InitDirectInput(nullptr, window));
    for (const KeyCase& key : table) {
        SetKey(key.keyCode, true);
        std::array<uint8_t, FlagCount> expected{};
        // For the left Ctrl key flag is 4, so only fire is 1 and the other 13 entries must be 0.
        expected[key.flag] = 1;
        EXPECT_EQ(Flags(input.ReadKeyboard()), expected) << "key " << int(key.keyCode);
        // Let go before the next round, or this key's flag would still stand in the next
        // comparison.
        SetKey(key.keyCode, false);
    }
    EXPECT_EQ(Flags(input.ReadKeyboard()), (std::array<uint8_t, FlagCount>{}));
}

// Two keys of one action set its flag to 1; they do not add up to 2.
TEST_F(InputSystemTest, BothCtrlKeysFireOnce) {
    input.InitDirectInput(nullptr, window);
    SetKey(platform::DIK_LCONTROL, true);
    SetKey(platform::DIK_RCONTROL, true);
    EXPECT_EQ(input.ReadKeyboard().fire, 1);
}

TEST_F(InputSystemTest, SeveralKeysInOneRead) {
    input.InitDirectInput(nullptr, window);
    SetKey(platform::DIK_RIGHT, true);
    SetKey(platform::DIK_UP, true);
    SetKey(platform::DIK_RCONTROL, true);
    SetKey(platform::DIK_RETURN, true);  // not mapped
    SetKey(0x1E, true);                  // A, not mapped
    const KeyState keys = input.ReadKeyboard();
    // Right, up and fire are 1 and the unlisted entries are 0, so the two unmapped keys must leave
    // no trace.
    EXPECT_EQ(Flags(keys), (std::array<uint8_t, FlagCount>{1, 0, 1, 0, 1}));
}

// Keys named in the settings drive their action, and the action's own keys
// no longer do; a key named for two actions does both.
TEST_F(InputSystemTest, ReboundKeysDriveTheirActions) {
    constexpr uint8_t X = 0x2D;
    ASSERT_TRUE(input.InitDirectInput(nullptr, window));
    // Bind replaces the action's whole key list: the right Ctrl key, bound nowhere now, must give
    // an empty record. Space keeps its own flag as well, hence two ones in its case.
    input.keyMap.Bind(KeyAction::Fire, {X, platform::DIK_SPACE});
    // Leave shows up in the escape flag, index 7. The Escape key itself then does nothing.
    input.keyMap.Bind(KeyAction::Leave, {platform::DIK_LCONTROL});
    const struct {
        uint8_t key;
        std::array<uint8_t, FlagCount> flags;
    } cases[] = {
        {X, {0, 0, 0, 0, 1}},
        {platform::DIK_SPACE, {0, 0, 0, 0, 1, 1}},
        {platform::DIK_LCONTROL, {0, 0, 0, 0, 0, 0, 0, 1}},
        {platform::DIK_RCONTROL, {}},
        {platform::DIK_ESCAPE, {}},
        {platform::DIK_UP, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        SetKey(c.key, true);
        EXPECT_EQ(Flags(input.ReadKeyboard()), c.flags) << "key " << int(c.key);
        SetKey(c.key, false);
    }
}

// A controller's buttons keep their actions when the keys are rebound: its A
// fires on the new fire key, not on Ctrl, which now leaves.
TEST_F(InputSystemTest, AControllerFollowsReboundKeys) {
    using platform::host::ControllerButton;
    constexpr uint8_t X = 0x2D;
    constexpr uint8_t W = 0x11;
    ASSERT_TRUE(input.InitDirectInput(nullptr, window));
    input.keyMap.Bind(KeyAction::Fire, {X});
    input.keyMap.Bind(KeyAction::Leave, {platform::DIK_LCONTROL});
    input.keyMap.Bind(KeyAction::Up, {W});
    // Called after the three binds, since the controller has to follow the keys as they are bound
    // by then.
    input.keyMap.LeadController();
    platform::host::ConnectController(true);
    const struct {
        ControllerButton button;
        std::array<uint8_t, FlagCount> flags;
    } cases[] = {
        {ControllerButton::A, {0, 0, 0, 0, 1}},
        {ControllerButton::DpadUp, {0, 0, 1}},
        {ControllerButton::Start, {0, 0, 0, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        platform::host::SetControllerButton(c.button, true);
        EXPECT_EQ(Flags(input.ReadKeyboard()), c.flags) << "button " << int(c.button);
        platform::host::SetControllerButton(c.button, false);
    }
    // The buttons are up again, so the up flag can only come from the stick: a negative LeftY
    // means up, as DpadUp does.
    platform::host::SetControllerAxis(platform::host::ControllerAxis::LeftY, -20000);
    EXPECT_EQ(Flags(input.ReadKeyboard()), (std::array<uint8_t, FlagCount>{0, 0, 1}));
}

// Space stays down throughout, so each change in the flag comes from losing or regaining the
// device. Two reads in the background must both give 0. Back in front, the first read may only win
// the device again, so its result is ignored and the second one counts.
TEST_F(InputSystemTest, KeysComeBackAfterTheWindowReturnsToTheFront) {
    input.InitDirectInput(nullptr, window);
    SetKey(platform::DIK_SPACE, true);
    ASSERT_EQ(input.ReadKeyboard().space, 1);
    platform::host::SetForeground(false);
    EXPECT_EQ(input.ReadKeyboard().space, 0);
    EXPECT_EQ(input.ReadKeyboard().space, 0);
    platform::host::SetForeground(true);
    input.ReadKeyboard();  // re-acquires
    EXPECT_EQ(input.ReadKeyboard().space, 1);
}

// A missing keyboard is no error: whichever of the two steps fails, InitDirectInput still returns
// true, the keyboard pointer stays null, and reads show no key held although Escape is down.
TEST_F(InputSystemTest, WithoutAKeyboardNoKeyIsHeld) {
    for (platform::Op op : {platform::Op::CreateInput, platform::Op::CreateInputDevice}) {
        // A new object for each failing step, so nothing set up in the round before can hide the
        // failure.
        InputSystem broken;
        platform::FailNext(op, platform::ErrGeneric);
        EXPECT_TRUE(broken.InitDirectInput(nullptr, window));
        EXPECT_EQ(broken.keyboard, nullptr);
        SetKey(platform::DIK_ESCAPE, true);
        EXPECT_EQ(broken.ReadKeyboard().escape, 0);
        EXPECT_TRUE(broken.ReleaseKeyboard());
        // TearDown releases only the fixture's own input, so this local one is released by hand.
        broken.ReleaseMouse();
    }
}

// A keyboard whose state bytes the test sets, and which counts its releases.
class ScriptedDevice : public platform::InputDevice {
public:
    platform::Result SetDataFormat(platform::DataFormat) override { return platform::Ok; }
    platform::Result SetCooperativeLevel(platform::WindowHandle, uint32_t) override {
        return platform::Ok;
    }
    platform::Result Acquire() override { return platform::Ok; }
    platform::Result Unacquire() override { return platform::Ok; }
    platform::Result GetDeviceState(uint32_t size, void* data) override {
        // Copies the smaller of the two sizes: a caller asking for 16 bytes gets 16, and one
        // asking for more than 256 gets 256, with the rest of its buffer left as it was.
        std::memcpy(data, bytes.data(), size < bytes.size() ? size : bytes.size());
        return platform::Ok;
    }
    // Only counts and deletes nothing, because the test owns the device on its stack.
    void Release() override { ++releases; }

    std::array<uint8_t, 256> bytes{};
    int releases = 0;
};

// 0x7F has every bit but the top one and must read as up, while 0x80 has the top bit alone and
// must read as held. A plain test for non-zero would get left and up wrong.
TEST_F(InputSystemTest, OnlyBitSevenMeansHeld) {
    ScriptedDevice keyboard;
    input.keyboard = &keyboard;
    keyboard.bytes[platform::DIK_LEFT] = 0x7F;
    keyboard.bytes[platform::DIK_RIGHT] = 0x80;
    keyboard.bytes[platform::DIK_UP] = 0x01;
    keyboard.bytes[platform::DIK_DOWN] = 0xFF;
    const KeyState keys = input.ReadKeyboard();
    EXPECT_EQ(keys.left, 0);
    EXPECT_EQ(keys.right, 1);
    EXPECT_EQ(keys.up, 0);
    EXPECT_EQ(keys.down, 1);
    // The device dies with this function, before TearDown runs; a pointer left here would make
    // ReleaseKeyboard call into a dead object.
    input.keyboard = nullptr;
}

// The first call releases the device and clears the pointer. The second finds null, still reports
// success and must not raise the count to 2.
TEST_F(InputSystemTest, MouseIsReleasedOnce) {
    ScriptedDevice mouse;
    input.mouse = &mouse;
    EXPECT_TRUE(input.ReleaseMouse());
    EXPECT_TRUE(input.ReleaseMouse());
    EXPECT_EQ(mouse.releases, 1);
    EXPECT_EQ(input.mouse, nullptr);
}

TEST_F(InputSystemTest, MouseSetUpReportsTheFirstFailure) {
    input.InitDirectInput(nullptr, window);
    // With no mouse there is nothing to poll, and that counts as success.
    EXPECT_EQ(input.PollMouse(), 1);  // never opened
    const platform::Op steps[] = {platform::Op::CreateInputDevice, platform::Op::SetDataFormat,
                                  platform::Op::SetInputCooperativeLevel};
    for (platform::Op step : steps) {
        // A step that fails after the device was created may leave it behind, so each round starts
        // by releasing it. InitDirectInput ran before the loop, so the armed failure meets
        // InitMouse.
        input.ReleaseMouse();
        platform::FailNext(step, platform::ErrUnsupported);
        // InitMouse hands on the failing step's own error code; 1 means success.
        EXPECT_EQ(input.InitMouse(window), platform::ErrUnsupported) << static_cast<int>(step);
    }
    input.ReleaseMouse();
    EXPECT_EQ(input.InitMouse(window), 1);
}

// Polling fails as long as the window is behind, not just once. Unlike the keyboard test, the very
// first poll after the return must succeed.
TEST_F(InputSystemTest, MouseIsTakenWhileTheWindowIsInFront) {
    input.InitDirectInput(nullptr, window);
    ASSERT_EQ(input.InitMouse(window), 1);
    EXPECT_EQ(input.PollMouse(), 1);
    platform::host::SetForeground(false);
    EXPECT_TRUE(platform::Failed(input.PollMouse()));
    EXPECT_TRUE(platform::Failed(input.PollMouse()));
    platform::host::SetForeground(true);
    EXPECT_EQ(input.PollMouse(), 1);
}

}  // namespace
