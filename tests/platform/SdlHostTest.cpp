// The SDL host in a real window (run under Xvfb): window, presenting,
// clock, keyboard and closing, as the program meets them.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <vector>

#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Input.h"
#include "platform/Window.h"

using namespace platform;

namespace {

std::vector<uint32_t> seen;

intptr_t Procedure(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    seen.push_back(message);
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProc(window, message, wParam, lParam);
}

// Takes messages until the queue is empty or `wanted` comes; dispatches the rest.
bool PumpUntil(uint32_t wanted, uint32_t timeoutMs) {
    const uint32_t start = TimeGetTime();
    while (TimeGetTime() - start < timeoutMs) {
        Message message;
        while (PeekMessage(&message)) {
            if (message.message == wanted) return true;
            DispatchMessage(&message);
        }
        Sleep(5);
    }
    return false;
}

bool KeyShows(InputDevice* keyboard, uint8_t code, bool held) {
    const uint32_t start = TimeGetTime();
    while (TimeGetTime() - start < 2000) {
        uint8_t keys[256] = {};
        if (keyboard->GetDeviceState(256, keys) == Ok && ((keys[code] & 0x80) != 0) == held)
            return true;
        keyboard->Acquire();
        Sleep(5);
    }
    return false;
}

// Events are read at most once a millisecond: a request shows at a later ask.
bool ClosingShows() {
    const uint32_t start = TimeGetTime();
    while (TimeGetTime() - start < 2000) {
        if (IsWindowClosing()) return true;
        Sleep(1);
    }
    return false;
}

TEST(SdlHost, RunsAWindowFromCreationToQuit) {
    WindowClass windowClass;
    windowClass.procedure = Procedure;
    windowClass.className = "Window Class";
    ASSERT_TRUE(RegisterWindowClass(windowClass));
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
    WindowHandle window =
        CreateWindowEx(WS_EX_TOPMOST, "Window Class", "Quarnet \xFC", WS_POPUP, 0, 0,
                       GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOWDEFAULT);
    ShowCursor(false);

    DisplayDevice* display = nullptr;
    ASSERT_EQ(CreateDisplayDevice(&display), Ok);
    ASSERT_EQ(display->SetCooperativeLevel(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), Ok);
    ASSERT_EQ(display->SetDisplayMode(800, 600, 16), Ok);
    Surface* primary = nullptr;
    Surface* back = nullptr;
    ASSERT_EQ(display->CreatePrimarySurface(1, &primary), Ok);
    ASSERT_EQ(primary->GetAttachedSurface(&back), Ok);
    for (uint32_t colour : {0xF800u, 0x07E0u, 0x001Fu}) {
        ASSERT_EQ(back->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, colour), Ok);
        EXPECT_EQ(primary->Flip(DDFLIP_WAIT), Ok);  // uploaded and shown
    }

    const uint32_t before = TimeGetTime();
    Sleep(30);
    EXPECT_GE(TimeGetTime() - before, 30u);
    // A wait to a tick never ends before it; one already behind ends at once.
    for (const uint32_t ahead : {1u, 2u, 7u}) {
        const uint32_t target = HostTime() + ahead;
        SleepUntil(target);
        EXPECT_GE(static_cast<int32_t>(HostTime() - target), 0) << ahead;
    }
    SleepUntil(HostTime() - 1000);

    DirectInput* input = nullptr;
    InputDevice* keyboard = nullptr;
    ASSERT_EQ(CreateDirectInput(nullptr, 0x0500, &input), Ok);
    ASSERT_EQ(input->CreateDevice(DeviceKind::SystemKeyboard, &keyboard), Ok);
    ASSERT_EQ(keyboard->SetDataFormat(DataFormat::Keyboard), Ok);
    ASSERT_EQ(keyboard->SetCooperativeLevel(window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND), Ok);
    ASSERT_EQ(keyboard->Acquire(), Ok);
    uint8_t keys[256] = {};
    EXPECT_EQ(keyboard->GetDeviceState(256, keys), Ok);
    EXPECT_EQ(keys[DIK_SPACE], 0);
    if (std::system("command -v xdotool >/dev/null") == 0) {
        // A key held on the display server shows in the state, read without a message pump.
        ASSERT_EQ(std::system("xdotool keydown space"), 0);
        EXPECT_TRUE(KeyShows(keyboard, DIK_SPACE, true));
        ASSERT_EQ(std::system("xdotool keyup space"), 0);
        EXPECT_TRUE(KeyShows(keyboard, DIK_SPACE, false));
    }

    // With the boxes sent to standard error, this must not wait for a click.
    EXPECT_EQ(MessageBox(window, "Can\xB4t set displaymode", "Fehler", MB_OK), 1);

    // An interrupt is a close request: WM_CLOSE, then WM_DESTROY, then WM_QUIT.
    std::raise(SIGINT);
    EXPECT_TRUE(ClosingShows());
    EXPECT_TRUE(PumpUntil(WM_QUIT, 2000));
    EXPECT_EQ(seen, (std::vector<uint32_t>{WM_CLOSE, WM_DESTROY}));
    EXPECT_NE(primary->Flip(DDFLIP_WAIT), Ok);  // nothing left to show on

    keyboard->Release();
    input->Release();
    back->Release();
    primary->Release();
    display->Release();
}

}  // namespace
