#include "input/InputSystem.h"

#include <cstdint>

using platform::Failed;

namespace {

constexpr uint32_t DirectInputVersion = 0x0500;

struct KeyBinding {
    uint8_t KeyState::*flag;
    uint8_t keyCode;
};

// Either Ctrl key fires.
constexpr KeyBinding keyBindings[] = {
    {&KeyState::right, platform::DIK_RIGHT},
    {&KeyState::left, platform::DIK_LEFT},
    {&KeyState::up, platform::DIK_UP},
    {&KeyState::down, platform::DIK_DOWN},
    {&KeyState::fire, platform::DIK_LCONTROL},
    {&KeyState::fire, platform::DIK_RCONTROL},
    {&KeyState::space, platform::DIK_SPACE},
    {&KeyState::keyE, platform::DIK_E},
    {&KeyState::escape, platform::DIK_ESCAPE},
    {&KeyState::keyS, platform::DIK_S},
    {&KeyState::keyP, platform::DIK_P},
    {&KeyState::keyT, platform::DIK_T},
    {&KeyState::volumeDown, platform::DIK_MINUS},
    {&KeyState::volumeDown, platform::DIK_SUBTRACT},
    {&KeyState::volumeDown, platform::DIK_VOLUMEDOWN},
    {&KeyState::volumeUp, platform::DIK_EQUALS},
    {&KeyState::volumeUp, platform::DIK_ADD},
    {&KeyState::volumeUp, platform::DIK_VOLUMEUP},
    {&KeyState::mute, platform::DIK_M},
    {&KeyState::mute, platform::DIK_MUTE},
};

struct MouseState {
    int32_t x, y, wheel;
    uint8_t buttons[4];
};

}  // namespace

bool InputSystem::InitDirectInput(platform::InstanceHandle instance,
                                  platform::WindowHandle window) {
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
    uint8_t keys[256] = {};
    ReadKeyCodes(keys);
    KeyState state = {};
    for (const KeyBinding& binding : keyBindings)
        if (keys[binding.keyCode] & 0x80) state.*binding.flag = 1;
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
    if (directInput == nullptr || keyboard != nullptr || mouse != nullptr) return;
    directInput->Release();
    directInput = nullptr;
}
