// The keyboard, read once a frame into key flags, and the mouse, held while
// the game's window is in front.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "core/KeyState.h"
#include "input/KeyMap.h"
#include "platform/Input.h"

class InputSystem {
public:
    // Releases nothing: the shell releases the devices explicitly at exit.
    bool InitDirectInput(platform::InstanceHandle instance, platform::WindowHandle window);
    int InitMouse(platform::WindowHandle window);
    KeyState ReadKeyboard();
    // Whether any of these keys (PC key codes, platform::DIK_...) is held; as
    // for ReadKeyboard, none is while the window is not in front.
    bool AnyKeyHeld(std::initializer_list<uint8_t> keyCodes);
    int PollMouse();
    bool ReleaseKeyboard();
    bool ReleaseMouse();

    platform::DirectInput* directInput = nullptr;
    platform::InputDevice* mouse = nullptr;
    platform::InputDevice* keyboard = nullptr;
    KeyMap keyMap;  // which keys do what; the game's own unless the settings name others

private:
    void ReadKeyCodes(uint8_t keys[256]);
    void ReleaseInterfaceWhenUnused();
};
