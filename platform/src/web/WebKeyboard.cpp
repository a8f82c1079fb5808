#include "web/WebKeyboard.h"

#include <emscripten/html5.h>

#include <array>
#include <cstring>
#include <string_view>

#include "host/HostInput.h"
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

// F5 and F12 stay the browser's (reload, tools); every other key of the game
// is kept from scrolling the page.
bool LeftToBrowser(uint8_t pcCode) { return pcCode == 0x3F || pcCode == 0x58; }

EM_BOOL OnKey(int eventType, const EmscriptenKeyboardEvent* event, void*) {
    // Browsers allow sound only after a gesture of the player's.
    soundoutput::StartOnGesture();
    const uint8_t pcCode = PcCodeOf(event->code);
    if (pcCode == 0) return EM_FALSE;
    held[pcCode] = eventType == EMSCRIPTEN_EVENT_KEYDOWN ? 0x80 : 0;
    return LeftToBrowser(pcCode) ? EM_FALSE : EM_TRUE;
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

void ReadKeyboard(uint8_t state[256]) { std::memcpy(state, held.data(), held.size()); }

// The game steers with the keyboard; the page's mouse stays the page's.
void ReadMouse(uint8_t state[16]) { std::memset(state, 0, 16); }

}  // namespace hostinput
}  // namespace platform
