#include "web/WebKeyboard.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string_view>

#include "host/HostInput.h"
#include "input/ControllerKeys.h"
#include "platform/Input.h"
#include "web/WebSoundOutput.h"

namespace platform {
namespace {

struct KeyPair {
    std::string_view code;  // KeyboardEvent.code: the key's place, whatever the layout
    uint8_t pcCode;
};

constexpr KeyPair keyPairs[] = {
    {"Escape", 0x01},
    {"Digit1", 0x02},
    {"Digit2", 0x03},
    {"Digit3", 0x04},
    {"Digit4", 0x05},
    {"Digit5", 0x06},
    {"Digit6", 0x07},
    {"Digit7", 0x08},
    {"Digit8", 0x09},
    {"Digit9", 0x0A},
    {"Digit0", 0x0B},
    {"Minus", 0x0C},
    {"Equal", 0x0D},
    {"Backspace", 0x0E},
    {"Tab", 0x0F},
    {"KeyQ", 0x10},
    {"KeyW", 0x11},
    {"KeyE", 0x12},
    {"KeyR", 0x13},
    {"KeyT", 0x14},
    {"KeyY", 0x15},
    {"KeyU", 0x16},
    {"KeyI", 0x17},
    {"KeyO", 0x18},
    {"KeyP", 0x19},
    {"BracketLeft", 0x1A},
    {"BracketRight", 0x1B},
    {"Enter", 0x1C},
    {"ControlLeft", 0x1D},
    {"KeyA", 0x1E},
    {"KeyS", 0x1F},
    {"KeyD", 0x20},
    {"KeyF", 0x21},
    {"KeyG", 0x22},
    {"KeyH", 0x23},
    {"KeyJ", 0x24},
    {"KeyK", 0x25},
    {"KeyL", 0x26},
    {"Semicolon", 0x27},
    {"Quote", 0x28},
    {"Backquote", 0x29},
    {"ShiftLeft", 0x2A},
    {"Backslash", 0x2B},
    {"KeyZ", 0x2C},
    {"KeyX", 0x2D},
    {"KeyC", 0x2E},
    {"KeyV", 0x2F},
    {"KeyB", 0x30},
    {"KeyN", 0x31},
    {"KeyM", 0x32},
    {"Comma", 0x33},
    {"Period", 0x34},
    {"Slash", 0x35},
    {"ShiftRight", 0x36},
    {"NumpadMultiply", 0x37},
    {"AltLeft", 0x38},
    {"Space", 0x39},
    {"CapsLock", 0x3A},
    {"F1", 0x3B},
    {"F2", 0x3C},
    {"F3", 0x3D},
    {"F4", 0x3E},
    {"F5", 0x3F},
    {"F6", 0x40},
    {"F7", 0x41},
    {"F8", 0x42},
    {"F9", 0x43},
    {"F10", 0x44},
    {"NumLock", 0x45},
    {"ScrollLock", 0x46},
    {"Numpad7", 0x47},
    {"Numpad8", 0x48},
    {"Numpad9", 0x49},
    {"NumpadSubtract", 0x4A},
    {"Numpad4", 0x4B},
    {"Numpad5", 0x4C},
    {"Numpad6", 0x4D},
    {"NumpadAdd", 0x4E},
    {"Numpad1", 0x4F},
    {"Numpad2", 0x50},
    {"Numpad3", 0x51},
    {"Numpad0", 0x52},
    {"NumpadDecimal", 0x53},
    {"IntlBackslash", 0x56},
    {"F11", 0x57},
    {"F12", 0x58},
    {"NumpadEnter", 0x9C},
    {"ControlRight", 0x9D},
    {"NumpadDivide", 0xB5},
    {"AltRight", 0xB8},
    {"Pause", 0xC5},
    {"Home", 0xC7},
    {"ArrowUp", 0xC8},
    {"PageUp", 0xC9},
    {"ArrowLeft", 0xCB},
    {"ArrowRight", 0xCD},
    {"End", 0xCF},
    {"ArrowDown", 0xD0},
    {"PageDown", 0xD1},
    {"Insert", 0xD2},
    {"Delete", 0xD3},
    {"MetaLeft", 0xDB},
    {"MetaRight", 0xDC},
    {"ContextMenu", 0xDD},
};

std::array<uint8_t, 256> held{};

uint8_t PcCodeOf(std::string_view code) {
    for (const KeyPair& pair : keyPairs)
        if (pair.code == code) return pair.pcCode;
    return 0;
}

// The keys the game reads. Steering, fire and Space are the game's with Ctrl
// or Alt held too (Ctrl is fire); its other keys only alone, so Ctrl+R, the
// zoom keys and the like reach the browser. Every other key is the browser's.
constexpr uint8_t steeringKeys[] = {DIK_UP,       DIK_DOWN,     DIK_LEFT, DIK_RIGHT,
                                    DIK_LCONTROL, DIK_RCONTROL, DIK_SPACE};
constexpr uint8_t keysAlone[] = {DIK_ESCAPE, DIK_E,          DIK_S,       DIK_P,   DIK_T,
                                 DIK_M,      DIK_MINUS,      DIK_EQUALS,  DIK_ADD, DIK_SUBTRACT,
                                 DIK_MUTE,   DIK_VOLUMEDOWN, DIK_VOLUMEUP};

bool IsOneOf(uint8_t pcCode, std::span<const uint8_t> keys) {
    return std::find(keys.begin(), keys.end(), pcCode) != keys.end();
}

bool TakenByGame(uint8_t pcCode, const EmscriptenKeyboardEvent& event) {
    if (IsOneOf(pcCode, steeringKeys)) return true;
    return !(event.ctrlKey || event.altKey || event.metaKey) && IsOneOf(pcCode, keysAlone);
}

// JavaScript bodies: clang-format would split its operators.
// clang-format off
EM_JS(void, PageToggleFullScreen, (), { Module.page.toggleFullScreen(); });
// Buttons and axes of the first controller in the standard layout, as the
// desktop's controller reads them; false when none is plugged in.
EM_JS(bool, PageReadGamepad, (bool* buttons, int16_t* axes), {
    return Module.page.readGamepad(HEAPU8.subarray(buttons, buttons + 10),
                                   HEAP16.subarray(axes >> 1, (axes >> 1) + 4));
});
// clang-format on

EM_BOOL OnKey(int eventType, const EmscriptenKeyboardEvent* event, void*) {
    const bool down = eventType == EMSCRIPTEN_EVENT_KEYDOWN;
    // Browsers allow sound only after a gesture of the player's.
    soundoutput::StartOnGesture();
    const uint8_t pcCode = PcCodeOf(event->code);
    if (down && pcCode == DIK_RETURN && event->altKey) {
        PageToggleFullScreen();  // as Alt+Enter on the desktop
        return EM_TRUE;
    }
    if (pcCode == 0) return EM_FALSE;
    if (!down) held[pcCode] = 0;
    if (!TakenByGame(pcCode, *event)) return EM_FALSE;
    held[pcCode] = down ? 0x80 : 0;
    return EM_TRUE;
}

}  // namespace

namespace webkeyboard {

void Listen() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKey);
}

void ReleaseAll() { held.fill(0); }

}  // namespace webkeyboard

namespace hostinput {

void ReadKeyboard(uint8_t state[256]) {
    std::memcpy(state, held.data(), held.size());
    controllerkeys::ControllerState controller;
    if (PageReadGamepad(controller.buttons.data(), controller.axes.data()))
        controllerkeys::MergeIntoKeys(controller, state);
}

// The game steers with the keyboard; the page's mouse stays the page's.
void ReadMouse(uint8_t state[16]) { std::memset(state, 0, 16); }

}  // namespace hostinput
}  // namespace platform

// The page's touch controls hold and let go of the keys they stand for.
extern "C" EMSCRIPTEN_KEEPALIVE void WebSetKey(uint8_t pcCode, bool down) {
    platform::held[pcCode] = down ? 0x80 : 0;
}
