// The browser host's window: the page's canvas, its keyboard, focus and
// visibility events, message boxes over the canvas, pictures offered as
// downloads.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/HostState.h"
#include "host/HostVideo.h"
#include "video/FrameChanges.h"
#include "video/Letterbox.h"
#include "video/PixelStretcher.h"
#include "video/WindowSystem.h"
#include "web/WebKeyboard.h"

namespace platform::hostvideo {
namespace {

// The page's own script (web/page.js) does the DOM work.
// JavaScript bodies: clang-format would split its operators.
// clang-format off
EM_JS(void, PageShowFrame, (const uint32_t* rgba, int width, int height, const Rect* changed), {
    const rect = HEAP32.subarray(changed >> 2, (changed >> 2) + 4);
    Module.page.showFrame(HEAPU8.buffer, rgba, width, height, rect[0], rect[1], rect[2], rect[3]);
});
EM_JS(void, PageShowMessage, (const char* caption, const char* text), {
    Module.page.showMessage(UTF8ToString(caption), UTF8ToString(text));
});
EM_JS(void, PageOfferDownload, (const char* path), {
    const name = UTF8ToString(path);
    Module.page.offerDownload(name.split('/').pop(), FS.readFile(name));
});
EM_JS(void, PageSetCursor, (bool visible), { Module.page.setCursor(visible); });
EM_JS(bool, PageIsFullScreen, (), { return document.fullscreenElement !== null; });
// clang-format on

// The canvas's RGBA bytes as little-endian 32-bit pixels.
constexpr Pixel32Layout CanvasLayout{
    .redShift = 0, .greenShift = 8, .blueShift = 16, .fixedBits = 0xFF000000u};

std::vector<uint32_t> canvasPixels;
PixelStretcher stretcher;
// Only what changed since the last frame is converted and put on the canvas.
FrameChanges frameChanges;
std::vector<std::string> createdPictures;
// S held saves a picture every frame; the page offers the first of a run of
// frames with one, so that a press gives one download.
bool pictureInLastFrame = false;
bool pictureInThisFrame = false;
bool listening = false;
bool focused = true;
bool visible = true;

bool IsPicture(const std::string& path) {
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".bmp") == 0;
}

// The game is in front while the page has the focus and is shown: another
// tab or a phone's home screen pauses it as a window in the background does.
void TellFront() {
    if (!(focused && visible)) webkeyboard::ReleaseAll();  // keys held while leaving never come up
    hoststate::SetInFront(focused && visible);
}

EM_BOOL OnFocus(int eventType, const EmscriptenFocusEvent*, void*) {
    focused = eventType == EMSCRIPTEN_EVENT_FOCUS;
    TellFront();
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    visible = !event->hidden;
    TellFront();
    return EM_FALSE;
}

}  // namespace

bool OpenWindow(const char*) {
    if (!listening) {
        webkeyboard::Listen();
        emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnFocus);
        emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnFocus);
        emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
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

// A page goes full screen only when the player asks (the page's button,
// Alt+Enter), never from a choice remembered on the desktop.
void SetFullScreen(bool) {}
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

void ShowCursor(bool shown) { PageSetCursor(shown); }

Result Present(const void* pixels, int pitch, int width, int height, const PixelFormat& format) {
    canvasPixels.resize(static_cast<size_t>(width) * height);
    const FrameView frame{pixels, pitch, width, height, format, DrawnChunks::Presented()};
    const PictureView canvas{canvasPixels.data(), width * 4, width, height, CanvasLayout};
    const Rect changed = stretcher.Draw(frame, canvas, Rect{0, 0, width, height}, &frameChanges);
    PageShowFrame(canvasPixels.data(), width, height, &changed);
    pictureInLastFrame = pictureInThisFrame;
    pictureInThisFrame = false;
    return Ok;
}

bool ShowMessageBox(const char* utf8Caption, const char* utf8Text) {
    PageShowMessage(utf8Caption, utf8Text);
    return true;
}

void FileCreated(const std::string& path) {
    if (!IsPicture(path)) return;
    if (!pictureInLastFrame && !pictureInThisFrame) createdPictures.push_back(path);
    pictureInThisFrame = true;
}

}  // namespace platform::hostvideo

// Where the page puts a picture of `pictureWidth` x `pictureHeight` in a
// window of `width` x `height` device pixels, by the desktop window's rule;
// `wholeMultiple` is the page's integer-scaling setting.
extern "C" EMSCRIPTEN_KEEPALIVE const platform::Rect* WebPictureArea(int width, int height,
                                                                     int pictureWidth,
                                                                     int pictureHeight,
                                                                     bool wholeMultiple) {
    using platform::Scaling;
    static platform::Rect area;
    area = platform::LetterboxArea(
        width, height, pictureWidth, pictureHeight,
        wholeMultiple ? Scaling::WholeMultiple : Scaling::FillKeepingAspect);
    return &area;
}

// The page ends the game as if its window were closed (to play a recording).
extern "C" EMSCRIPTEN_KEEPALIVE void WebRequestClose() { platform::windowsystem::RequestClose(); }
