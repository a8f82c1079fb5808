// The keyboard, read once a frame into key flags, and the mouse, held while
// the game's window is in front.
#pragma once

#include "core/KeyState.h"
#include "input/KeyMap.h"
#include "platform/Input.h"

class InputSystem {
public:
    // Releases nothing: the shell releases the devices explicitly at exit.
    bool InitDirectInput(platform::InstanceHandle instance, platform::WindowHandle window);
    int InitMouse(platform::WindowHandle window);
    KeyState ReadKeyboard();
    int PollMouse();
    bool ReleaseKeyboard();
    bool ReleaseMouse();

    platform::DirectInput* directInput = nullptr;
    platform::InputDevice* mouse = nullptr;
    platform::InputDevice* keyboard = nullptr;
    KeyMap keyMap;  // which keys do what; the game's own unless the settings name others

private:
    void ReleaseInterfaceWhenUnused();
};
