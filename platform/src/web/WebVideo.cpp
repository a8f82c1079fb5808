// The browser host's window: the page's canvas, its keyboard and focus
// events, message boxes over the canvas, pictures offered as downloads.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/HostState.h"
#include "host/HostVideo.h"
#include "web/WebKeyboard.h"

namespace platform::hostvideo {
namespace {

// The page's own script (web/page.js) does the DOM work.
// JavaScript bodies: clang-format would split its operators.
// clang-format off
EM_JS(void, PageShowFrame, (const uint8_t* rgba, int width, int height), {
    Module.page.showFrame(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
EM_JS(void, PageShowMessage, (const char* caption, const char* text), {
    Module.page.showMessage(UTF8ToString(caption), UTF8ToString(text));
});
EM_JS(void, PageOfferDownload, (const char* path), {
    const name = UTF8ToString(path);
    Module.page.offerDownload(name.split('/').pop(), FS.readFile(name));
});
EM_JS(void, PageSetCursor, (bool visible), { Module.page.setCursor(visible); });
EM_JS(void, PageSetFullScreen, (bool fullScreen), { Module.page.setFullScreen(fullScreen); });
EM_JS(bool, PageIsFullScreen, (), { return document.fullscreenElement !== null; });
// clang-format on

std::vector<uint8_t> rgba;
std::vector<std::string> createdPictures;
bool listening = false;

bool IsPicture(const std::string& path) {
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".bmp") == 0;
}

// A 5- or 6-bit field as 8 bits, the way the game's own screenshots show it.
uint8_t Widen(uint32_t field, int bits) { return static_cast<uint8_t>(field << (8 - bits)); }

void ToRgba(const uint8_t* pixels, int pitch, int width, int height, const PixelFormat& format) {
    rgba.resize(static_cast<size_t>(width) * height * 4);
    const bool is565 = format.greenMask == 0x07E0;
    uint8_t* out = rgba.data();
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x, out += 4) {
            if (format.bitCount == 32) {
                const uint32_t value = reinterpret_cast<const uint32_t*>(row)[x];
                out[0] = static_cast<uint8_t>(value >> 16);
                out[1] = static_cast<uint8_t>(value >> 8);
                out[2] = static_cast<uint8_t>(value);
            } else {
                const uint32_t value = reinterpret_cast<const uint16_t*>(row)[x];
                out[0] = is565 ? Widen(value >> 11, 5) : Widen(value >> 10 & 0x1F, 5);
                out[1] = is565 ? Widen(value >> 5 & 0x3F, 6) : Widen(value >> 5 & 0x1F, 5);
                out[2] = Widen(value & 0x1F, 5);
            }
            out[3] = 0xFF;
        }
    }
}

EM_BOOL OnFocus(int eventType, const EmscriptenFocusEvent*, void*) {
    const bool front = eventType == EMSCRIPTEN_EVENT_FOCUS;
    if (!front) webkeyboard::ReleaseAll();  // keys held while leaving never come up
    hoststate::SetInFront(front);
    return EM_FALSE;
}

}  // namespace

bool OpenWindow(const char*) {
    if (!listening) {
        webkeyboard::Listen();
        emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnFocus);
        emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnFocus);
        listening = true;
    }
    return true;
}

// The page says the game has ended when the program does (page.js).
void CloseWindow() {}

void ShowWindow() {}

// The page's events arrive while the game sleeps; what is left here is to
// offer the pictures the game finished writing since the last pump.
void PumpEvents() {
    for (const std::string& path : createdPictures) PageOfferDownload(path.c_str());
    createdPictures.clear();
}

void SetFullScreen(bool fullScreen) { PageSetFullScreen(fullScreen); }
bool IsFullScreen() { return PageIsFullScreen(); }

void SetWindowedSize(int, int) {}
void GetWindowedSize(int* width, int* height) {
    *width = 800;
    *height = 600;
}

bool DesktopSize(int* width, int* height) {
    *width = emscripten_run_script_int("screen.width");
    *height = emscripten_run_script_int("screen.height");
    return *width > 0 && *height > 0;
}

void ShowCursor(bool visible) { PageSetCursor(visible); }

Result Present(const void* pixels, int pitch, int width, int height, const PixelFormat& format) {
    ToRgba(static_cast<const uint8_t*>(pixels), pitch, width, height, format);
    PageShowFrame(rgba.data(), width, height);
    return Ok;
}

bool ShowMessageBox(const char* utf8Caption, const char* utf8Text) {
    PageShowMessage(utf8Caption, utf8Text);
    return true;
}

void FileCreated(const std::string& path) {
    if (IsPicture(path)) createdPictures.push_back(path);
}

}  // namespace platform::hostvideo
