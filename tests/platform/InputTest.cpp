/*
 * Drives the input devices through the host layer, which presses keys and moves the window to the
 * front or away, and checks what the devices then report. The keyboard tests share a fixture that
 * supplies the keyboard, the input object and the window, while tests that need a mouse create and
 * release their own. Acquisition is the state that runs through them: reading needs it, losing the
 * front takes it from a foreground device, and only a new Acquire brings it back. The last two
 * tests check the table from USB key usages to PC key codes without any device.
 */
#include <array>
#include <functional>

#include "PlatformTestSupport.h"
#include "platform/Input.h"
#include "sdl/KeyCodes.h"

using namespace platform;

namespace {

using Input = platformtest::KeyboardTest;

TEST_F(Input, KeyboardStateHasBitSevenForEveryHeldKey) {
    host::SetKey(DIK_RIGHT, true);
    host::SetKey(DIK_UP, true);
    host::SetKey(DIK_LCONTROL, true);
    std::array<uint8_t, 256> keys{};
    ASSERT_EQ(Read(keys), Ok);
    // All 256 entries are checked, so a key that also set a neighbouring entry would be caught.
    for (int code = 0; code < 256; ++code) {
        const bool held = code == DIK_RIGHT || code == DIK_UP || code == DIK_LCONTROL;
        EXPECT_EQ(keys[code], held ? 0x80 : 0) << code;
    }
    host::ReleaseAllKeys();
    ASSERT_EQ(Read(keys), Ok);
    EXPECT_EQ(keys[DIK_RIGHT], 0);
}

TEST_F(Input, LosingTheFrontUnacquiresUntilTheWindowIsBack) {
    host::SetKey(DIK_SPACE, true);
    std::array<uint8_t, 256> keys{};
    // A successful read stores 0 or 0x80 here, so 0x11 can only survive if the buffer was not
    // written.
    keys.fill(0x11);
    host::SetForeground(false);
    // The first read after the loss reports it and ends the acquisition, which is why the next
    // read gives a different error.
    EXPECT_EQ(Read(keys), ErrInputLost);
    EXPECT_EQ(Read(keys), ErrNotAcquired);
    EXPECT_EQ(keys[DIK_SPACE], 0x11);  // untouched on failure
    EXPECT_EQ(keyboard->Acquire(), ErrNotAcquired);

    host::SetForeground(true);
    EXPECT_EQ(Read(keys), ErrNotAcquired);  // back in front, but not acquired again yet
    EXPECT_EQ(keyboard->Acquire(), Ok);
    ASSERT_EQ(Read(keys), Ok);
    // The key was held throughout, so a new acquisition shows the present state without a fresh
    // key press.
    EXPECT_EQ(keys[DIK_SPACE], 0x80);

    // A loss and return between two reads still costs the acquisition.
    host::SetForeground(false);
    host::SetForeground(true);
    EXPECT_EQ(Read(keys), ErrInputLost);
}

TEST_F(Input, BackgroundDevicesIgnoreTheFront) {
    InputDevice* mouse = nullptr;
    ASSERT_EQ(input->CreateDevice(DeviceKind::SystemMouse, &mouse), Ok);
    ASSERT_EQ(mouse->SetDataFormat(DataFormat::Mouse), Ok);
    ASSERT_EQ(mouse->SetCooperativeLevel(window, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND), Ok);
    host::SetForeground(false);
    ASSERT_EQ(mouse->Acquire(), Ok);
    uint8_t state[16];
    // The filler makes the zeros below meaningful: the first and last bytes change only if the
    // read fills the buffer from end to end.
    std::fill(std::begin(state), std::end(state), 0x55);
    EXPECT_EQ(mouse->GetDeviceState(16, state), Ok);
    EXPECT_EQ(state[0], 0);
    EXPECT_EQ(state[15], 0);
    EXPECT_EQ(mouse->GetDeviceState(256, state), ErrInvalidParams);  // a mouse state is 16 bytes
    mouse->Release();
}

TEST_F(Input, SetUpIsChecked) {
    InputDevice* mouse = nullptr;
    ASSERT_EQ(input->CreateDevice(DeviceKind::SystemMouse, &mouse), Ok);
    EXPECT_EQ(mouse->Acquire(), ErrInvalidParams);  // no data format yet
    EXPECT_EQ(mouse->SetDataFormat(DataFormat::Keyboard), ErrInvalidParams);
    ASSERT_EQ(mouse->SetDataFormat(DataFormat::Mouse), Ok);
    // Foreground and exclusive use are tied to a window, so a null one is refused; the next call
    // is refused because it asks for exclusive and non-exclusive use together.
    EXPECT_EQ(mouse->SetCooperativeLevel(nullptr, DISCL_EXCLUSIVE | DISCL_FOREGROUND),
              ErrInvalidParams);
    EXPECT_EQ(
        mouse->SetCooperativeLevel(window, DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_FOREGROUND),
        ErrInvalidParams);
    EXPECT_EQ(mouse->SetCooperativeLevel(window, DISCL_EXCLUSIVE | DISCL_FOREGROUND), Ok);
    uint8_t state[16];
    EXPECT_EQ(mouse->GetDeviceState(16, state), ErrNotAcquired);  // first poll acquires
    EXPECT_EQ(mouse->Acquire(), Ok);
    EXPECT_EQ(mouse->GetDeviceState(16, state), Ok);
    mouse->Release();
}

TEST_F(Input, EveryInputStepCanBeMadeToFail) {
    std::array<uint8_t, 256> keys{};
    // Each call runs twice, first with a failure armed and then without. So every lambda must
    // release what it made and leave the keyboard acquired for the rows that follow.
    const struct {
        Op op;
        std::function<Result()> call;
    } cases[] = {
        {Op::CreateInput,
         [] {
             DirectInput* d = nullptr;
             Result r = CreateDirectInput(nullptr, 0x0500, &d);
             // The armed run creates nothing and leaves `d` null; the second run creates an object
             // that has to be released.
             if (d) d->Release();
             return r;
         }},
        {Op::CreateInputDevice,
         [&] {
             InputDevice* d = nullptr;
             Result r = input->CreateDevice(DeviceKind::SystemMouse, &d);
             if (d) d->Release();
             return r;
         }},
        {Op::SetDataFormat,
         [&] {
             // DirectInput does not let the format be changed on an acquired device, so the
             // keyboard is let go first. The result is kept in `r` so that the Acquire which
             // restores the state cannot hide it.
             keyboard->Unacquire();
             Result r = keyboard->SetDataFormat(DataFormat::Keyboard);
             keyboard->Acquire();
             return r;
         }},
        {Op::SetInputCooperativeLevel,
         [&] {
             keyboard->Unacquire();
             Result r =
                 keyboard->SetCooperativeLevel(window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND);
             keyboard->Acquire();
             return r;
         }},
        {Op::Acquire, [&] { return keyboard->Acquire(); }},
        {Op::GetDeviceState, [&] { return Read(keys); }},
    };
    for (const auto& c : cases) {
        FailNext(c.op, ErrInputLost);
        EXPECT_EQ(c.call(), ErrInputLost) << static_cast<int>(c.op);
        // A forced failure does not change the device's state. After a real loss a second
        // GetDeviceState would give ErrNotAcquired, but here it must succeed.
        EXPECT_EQ(c.call(), Ok) << static_cast<int>(c.op);
    }
}

// SDL's scancodes are the keyboard's USB usage numbers; these are the keys
// the game reads and the neighbours a wrong table would confuse.
TEST(KeyCodes, UsbUsagesMapToThePcKeyCodes) {
    // Keys that share a base code differ in bit 7: left alt is 0x38 and right alt 0xB8. Without
    // that bit home, 0xC7, would become 0x47, a keypad key.
    const struct {
        int usage;
        uint8_t code;
        const char* key;
    } cases[] = {
        {79, DIK_RIGHT, "right"},
        {80, DIK_LEFT, "left"},
        {82, DIK_UP, "up"},
        {81, DIK_DOWN, "down"},
        {224, DIK_LCONTROL, "left ctrl"},
        {228, DIK_RCONTROL, "right ctrl"},
        {44, DIK_SPACE, "space"},
        {8, DIK_E, "E"},
        {41, DIK_ESCAPE, "escape"},
        {22, DIK_S, "S"},
        {19, DIK_P, "P"},
        {23, DIK_T, "T"},
        {40, DIK_RETURN, "return"},
        {88, 0x9C, "keypad enter"},
        {4, 0x1E, "A"},
        {29, 0x2C, "Z"},
        {30, 0x02, "1"},
        {39, 0x0B, "0"},
        {58, 0x3B, "F1"},
        {69, 0x58, "F12"},
        {225, 0x2A, "left shift"},
        {229, 0x36, "right shift"},
        {226, 0x38, "left alt"},
        {230, 0xB8, "right alt"},
        {96, 0x48, "keypad 8"},
        {74, 0xC7, "home"},
        {76, 0xD3, "delete"},
        {100, 0x56, "key left of Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(keycodes::PcCodeOf(c.usage), c.code) << c.key;
    // Usage 0 stands for no key, and code 0 is the answer for anything without a PC code.
    EXPECT_EQ(keycodes::PcCodeOf(0), 0);
}

TEST(KeyCodes, NoTwoKeysShareACode) {
    constexpr int AudioMute = 262;  // the second name of the mute key
    // Holds, for each code, the usage that claimed it. Zero means unclaimed, which works because
    // the loop starts at usage 1.
    std::array<int, 256> owners{};
    for (int usage = 1; usage < 512; ++usage) {
        const uint8_t code = keycodes::PcCodeOf(usage);
        // Usages without a code all give 0 and would otherwise be reported as sharing it.
        if (code == 0 || usage == AudioMute) continue;
        EXPECT_EQ(owners[code], 0)
            << "code " << int(code) << " for " << usage << " and " << owners[code];
        owners[code] = usage;
    }
}

}  // namespace
