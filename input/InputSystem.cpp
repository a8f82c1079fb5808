/*
 * Reads the keyboard and holds the mouse through DirectInput. InitDirectInput has to run before
 * InitMouse, because both devices come from the one interface it creates. Each keyboard query
 * takes its own 256-byte snapshot through ReadKeyCodes; ReadKeyboard turns that into flags with
 * the key map and adds the keys used for typing. The two release calls may come in either order,
 * and the interface goes with the last device.
 */
#include "input/InputSystem.h"

#include <cstdint>

using platform::Failed;

namespace {

constexpr uint32_t DirectInputVersion = 0x0500;

// The letter and digit keys by their place on the keyboard, row by row.
struct KeyRow {
    // Codes run on without gaps along a row, so a letter's code is this plus its index: 'e' is
    // 0x10 + 2 = 0x12.
    uint8_t firstCode;
    const char* letters;
};
constexpr KeyRow letterRows[] = {
    {0x02, "1234567890"},
    {0x10, "qwertyuiop"},
    {0x1E, "asdfghjkl"},
    {0x2C, "zxcvbnm"},
};
constexpr uint8_t LeftShift = 0x2A;
constexpr uint8_t RightShift = 0x36;

// The first letter or digit key held, a capital with Shift; 0 for none.
char LetterHeld(const uint8_t* keys) {
    // The high bit marks a held key; joining both bytes lets either Shift count.
    const bool shift = ((keys[LeftShift] | keys[RightShift]) & 0x80) != 0;
    // With several keys held, table order decides: '1' wins over 'q', and 'q' over 'a'.
    for (const KeyRow& row : letterRows)
        for (int i = 0; row.letters[i] != 0; ++i)
            if (keys[row.firstCode + i] & 0x80) {
                const char letter = row.letters[i];
                // Digits sort below 'a', so Shift leaves '1' as it is, while 'q' becomes 'Q'.
                return shift && letter >= 'a' ? static_cast<char>(letter - 'a' + 'A') : letter;
            }
    return 0;
}

// GetDeviceState fills this as raw bytes, so the order and size (3 * 4 + 4 = 16 bytes) must agree
// with the mouse data format.
struct MouseState {
    int32_t x, y, wheel;
    uint8_t buttons[4];
};

}  // namespace

bool InputSystem::InitDirectInput(platform::InstanceHandle instance,
                                  platform::WindowHandle window) {
    // A failure here or at the keyboard still returns true; it shows only as a null pointer, which
    // the later calls test for.
    if (Failed(platform::CreateDirectInput(instance, DirectInputVersion, &directInput))) {
        directInput = nullptr;
        return true;
    }
    if (Failed(directInput->CreateDevice(platform::DeviceKind::SystemKeyboard, &keyboard))) {
        keyboard = nullptr;
        return true;
    }
    keyboard->SetDataFormat(platform::DataFormat::Keyboard);
    // Shared with other programs; data only while the game's window is in front.
    keyboard->SetCooperativeLevel(window,
                                  platform::DISCL_NONEXCLUSIVE | platform::DISCL_FOREGROUND);
    keyboard->Acquire();
    return true;
}

int InputSystem::InitMouse(platform::WindowHandle window) {
    if (directInput == nullptr) return platform::ErrGeneric;
    platform::Result result = directInput->CreateDevice(platform::DeviceKind::SystemMouse, &mouse);
    if (Failed(result)) {
        mouse = nullptr;
        return result;
    }
    result = mouse->SetDataFormat(platform::DataFormat::Mouse);
    // From here on a failure leaves `mouse` set, so ReleaseMouse still has a device to release.
    if (Failed(result)) return result;
    result =
        mouse->SetCooperativeLevel(window, platform::DISCL_EXCLUSIVE | platform::DISCL_FOREGROUND);
    if (Failed(result)) return result;
    return 1;  // acquired by the first poll
}

void InputSystem::ReadKeyCodes(uint8_t keys[256]) {
    // Left as zeros when the read fails (window not in front): no key held.
    if (keyboard == nullptr) return;
    keyboard->GetDeviceState(256, keys);
    // Acquiring on every read is what brings the keyboard back after the
    // window regains the front.
    keyboard->Acquire();
}

KeyState InputSystem::ReadKeyboard() {
    // Must be zeroed, since ReadKeyCodes writes nothing when there is no keyboard.
    uint8_t keys[256] = {};
    ReadKeyCodes(keys);
    KeyState state = keyMap.Read(keys);
    // These come after the map's Read, which returns a whole new state. They use fixed keys, so
    // rebinding actions does not move them.
    state.enter = (keys[platform::DIK_RETURN] | keys[platform::DIK_NUMPADENTER]) & 0x80 ? 1 : 0;
    state.backspace = keys[platform::DIK_BACK] & 0x80 ? 1 : 0;
    state.letter = LetterHeld(keys);
    return state;
}

bool InputSystem::AnyKeyHeld(std::initializer_list<uint8_t> keyCodes) {
    uint8_t keys[256] = {};
    ReadKeyCodes(keys);
    for (const uint8_t code : keyCodes)
        if (keys[code] & 0x80) return true;
    return false;
}

int InputSystem::PollMouse() {
    if (mouse == nullptr) return 1;
    MouseState state;
    // Starts as lost so that the loop body runs at least once.
    platform::Result result = platform::ErrInputLost;
    while (result == platform::ErrInputLost) {
        mouse->Acquire();
        result = mouse->GetDeviceState(sizeof(state), &state);
        if (result == platform::ErrInputLost) {
            result = mouse->Acquire();
            if (Failed(result)) return result;
        }
    }
    return Failed(result) ? result : 1;
}

bool InputSystem::ReleaseKeyboard() {
    if (keyboard != nullptr) {
        // Given up before it is released; the null afterwards makes a second call harmless and
        // tells the check below that this device is gone.
        keyboard->Unacquire();
        keyboard->Release();
        keyboard = nullptr;
    }
    ReleaseInterfaceWhenUnused();
    return true;
}

bool InputSystem::ReleaseMouse() {
    if (mouse != nullptr) {
        mouse->Unacquire();
        mouse->Release();
        mouse = nullptr;
    }
    ReleaseInterfaceWhenUnused();
    return true;
}

void InputSystem::ReleaseInterfaceWhenUnused() {
    // If the keyboard goes first, the mouse pointer stops it here, and ReleaseMouse later gets
    // past.
    if (directInput == nullptr || keyboard != nullptr || mouse != nullptr) return;
    directInput->Release();
    directInput = nullptr;
}
