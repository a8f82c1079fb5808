// Helpers for the platform tests: a fresh headless world per test, a window,
// and 16-bit surfaces read and written through locks.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "platform/Display.h"
#include "platform/Faults.h"
#include "platform/Host.h"
#include "platform/Input.h"
#include "platform/Window.h"

namespace platformtest {

// Gives tests a reset headless world, then builds the platform objects in the order they depend on
// each other: window first, then device, then whatever the device creates. Each fixture keeps
// these objects in its members, where the test body uses them, and releases them in TearDown.
// Pixels are reached only between a Lock and its Unlock, with the row found through the pitch that
// the lock reports.
inline intptr_t TestWindowProc(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                               intptr_t lParam) {
    return platform::DefWindowProc(window, message, wParam, lParam);
}

inline platform::WindowHandle MakeWindow(platform::WindowProc procedure = TestWindowProc) {
    platform::WindowClass windowClass;
    windowClass.procedure = procedure;
    windowClass.className = "Test Class";
    platform::RegisterWindowClass(windowClass);
    return platform::CreateWindowEx(0, "Test Class", "Test", platform::WS_POPUP, 0, 0, 800, 600,
                                    nullptr);
}

// Pixel must match the depth of the surface, since the lock's memory is simply read as that type:
// the default suits 16 bits, and a 32-bit surface needs uint32_t named.
template <typename Pixel = uint16_t>
Pixel PixelAt(platform::Surface* surface, int x, int y) {
    platform::SurfaceDesc desc;
    // EXPECT rather than ASSERT, because a fatal assertion can only return from a void function.
    EXPECT_EQ(surface->Lock(&desc, platform::DDLOCK_WAIT), platform::Ok);
    // The pitch counts bytes, so the row is found on a byte pointer and only then indexed in
    // pixels. With a pitch of 1600, pixel (3, 2) of 16 bits lies at byte 2 * 1600 + 3 * 2 = 3206.
    const auto* row = static_cast<const uint8_t*>(desc.pixels) + y * desc.pitch;
    const Pixel value = reinterpret_cast<const Pixel*>(row)[x];
    surface->Unlock();
    return value;
}

// Sets every pixel of `surface` to paint(x, y).
template <typename Pixel = uint16_t>
void Paint(platform::Surface* surface,
           const std::type_identity_t<std::function<Pixel(int, int)>>& paint) {
    // The type_identity_t around the parameter keeps Pixel from being deduced from it, so a plain
    // lambda converts to the std::function and Pixel stays uint16_t unless the caller names
    // another.
    platform::SurfaceDesc desc;
    // A failure here leaves only this function; the calling test runs on.
    ASSERT_EQ(surface->Lock(&desc, platform::DDLOCK_WAIT), platform::Ok);
    for (int y = 0; y < desc.height; ++y) {
        auto* row = reinterpret_cast<Pixel*>(static_cast<uint8_t*>(desc.pixels) + y * desc.pitch);
        for (int x = 0; x < desc.width; ++x) row[x] = paint(x, y);
    }
    surface->Unlock();
}

// A headless world with the game's keyboard: set up for the foreground and acquired.
class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::host::ResetHeadless();
        window = MakeWindow();
        ASSERT_EQ(platform::CreateDirectInput(nullptr, 0x0500, &input), platform::Ok);
        ASSERT_EQ(input->CreateDevice(platform::DeviceKind::SystemKeyboard, &keyboard),
                  platform::Ok);
        ASSERT_EQ(keyboard->SetDataFormat(platform::DataFormat::Keyboard), platform::Ok);
        ASSERT_EQ(keyboard->SetCooperativeLevel(
                      window, platform::DISCL_NONEXCLUSIVE | platform::DISCL_FOREGROUND),
                  platform::Ok);
        ASSERT_EQ(keyboard->Acquire(), platform::Ok);
    }
    void TearDown() override {
        keyboard->Release();
        input->Release();
    }

    // Hands back the result unchecked, so a test can also expect a failing read.
    platform::Result Read(std::array<uint8_t, 256>& keys) {
        return keyboard->GetDeviceState(256, keys.data());
    }

    platform::WindowHandle window = nullptr;
    platform::DirectInput* input = nullptr;
    platform::InputDevice* keyboard = nullptr;
};

// A headless world with the game's display: 800 x 600 x `bitDepth`, a
// primary with its back buffer, and a clipper on the back buffer for the screen.
class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::host::ResetHeadless();
        Open(16);
    }
    void TearDown() override { Close(); }

    // Apart from SetUp so that a test can reopen at another depth. It overwrites the members, so
    // Close must come first.
    void Open(int bitDepth) {
        window = MakeWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(platform::CreateDisplayDevice(&display), platform::Ok);
        ASSERT_EQ(display->SetCooperativeLevel(
                      window, platform::DDSCL_EXCLUSIVE | platform::DDSCL_FULLSCREEN),
                  platform::Ok);
        ASSERT_EQ(display->SetDisplayMode(800, 600, bitDepth), platform::Ok);
        ASSERT_EQ(display->CreatePrimarySurface(1, &primary), platform::Ok);
        ASSERT_EQ(primary->GetAttachedSurface(&back), platform::Ok);
        ASSERT_EQ(display->CreateClipper(&clipper), platform::Ok);
        // Right and bottom are exclusive: columns 0 to 799, rows 0 to 599.
        const platform::Rect screen{0, 0, 800, 600};
        ASSERT_EQ(clipper->SetClipList(&screen, 1), platform::Ok);
        ASSERT_EQ(back->SetClipper(clipper), platform::Ok);
    }

    // The null checks let this follow an Open that stopped halfway, and clearing the members makes
    // a second call harmless, as when a test closes before TearDown does.
    void Close() {
        for (platform::Surface* surface : {back, primary})
            if (surface != nullptr) surface->Release();
        if (clipper != nullptr) clipper->Release();
        if (display != nullptr) display->Release();
        back = primary = nullptr;
        clipper = nullptr;
        display = nullptr;
    }

    // The caller releases the surface; Close knows nothing of it.
    platform::Surface* MakeSurface(int width, int height) {
        platform::Surface* surface = nullptr;
        EXPECT_EQ(display->CreateOffscreenSurface(width, height, &surface), platform::Ok);
        return surface;
    }

    platform::WindowHandle window = nullptr;
    platform::DisplayDevice* display = nullptr;
    platform::Surface* primary = nullptr;
    platform::Surface* back = nullptr;
    platform::Clipper* clipper = nullptr;
};

}  // namespace platformtest
