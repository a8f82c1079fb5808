// Polled keyboard and mouse devices.
//
// The keyboard state is 256 bytes indexed by the classic PC key codes; bit 7
// of a byte is set while its key is held. A device set up for the foreground
// delivers data only while the game's window is in front: when the window
// loses the front, the device is unacquired, reads fail, and Acquire fails
// until the window is back in front.
#pragma once
#include <cstdint>

#include "platform/Types.h"
#include "platform/Window.h"

namespace platform {

constexpr uint32_t DISCL_EXCLUSIVE = 0x1;
constexpr uint32_t DISCL_NONEXCLUSIVE = 0x2;
constexpr uint32_t DISCL_FOREGROUND = 0x4;
constexpr uint32_t DISCL_BACKGROUND = 0x8;

constexpr uint8_t DIK_ESCAPE = 0x01;
constexpr uint8_t DIK_MINUS = 0x0C;
constexpr uint8_t DIK_EQUALS = 0x0D;
constexpr uint8_t DIK_BACK = 0x0E;  // Backspace
constexpr uint8_t DIK_E = 0x12;
constexpr uint8_t DIK_T = 0x14;
constexpr uint8_t DIK_P = 0x19;
constexpr uint8_t DIK_RETURN = 0x1C;
constexpr uint8_t DIK_LCONTROL = 0x1D;
constexpr uint8_t DIK_S = 0x1F;
constexpr uint8_t DIK_M = 0x32;
constexpr uint8_t DIK_SPACE = 0x39;
constexpr uint8_t DIK_F1 = 0x3B;
constexpr uint8_t DIK_SUBTRACT = 0x4A;  // keypad -
constexpr uint8_t DIK_ADD = 0x4E;       // keypad +
constexpr uint8_t DIK_NUMPADENTER = 0x9C;
constexpr uint8_t DIK_RCONTROL = 0x9D;
constexpr uint8_t DIK_MUTE = 0xA0;
constexpr uint8_t DIK_VOLUMEDOWN = 0xAE;
constexpr uint8_t DIK_VOLUMEUP = 0xB0;
constexpr uint8_t DIK_PAUSE = 0xC5;
constexpr uint8_t DIK_UP = 0xC8;
constexpr uint8_t DIK_LEFT = 0xCB;
constexpr uint8_t DIK_RIGHT = 0xCD;
constexpr uint8_t DIK_DOWN = 0xD0;

// A game controller reads as keys: each of its controls presses one key (by
// default the game's own), and pointing a control at another key keeps its
// button on an action the player rebound.
enum class ControllerControl { Up, Down, Left, Right, Fire, Start, End };
void SetControllerKey(ControllerControl control, uint8_t key);

enum class DeviceKind { SystemKeyboard, SystemMouse };
// Keyboard: 256 bytes. Mouse: 16 bytes (x, y, wheel as int32, four buttons).
enum class DataFormat { Keyboard, Mouse };

class InputDevice {
public:
    virtual ~InputDevice() = default;
    virtual Result SetDataFormat(DataFormat format) = 0;
    virtual Result SetCooperativeLevel(WindowHandle window, uint32_t flags) = 0;
    virtual Result Acquire() = 0;
    virtual Result Unacquire() = 0;
    // ErrInputLost once after the device lost the front, ErrNotAcquired while
    // it is not acquired; `data` is left untouched on failure.
    virtual Result GetDeviceState(uint32_t size, void* data) = 0;
    virtual void Release() = 0;
};

class DirectInput {
public:
    virtual ~DirectInput() = default;
    virtual Result CreateDevice(DeviceKind kind, InputDevice** device) = 0;
    virtual void Release() = 0;
};

Result CreateDirectInput(InstanceHandle instance, uint32_t version, DirectInput** input);

}  // namespace platform
