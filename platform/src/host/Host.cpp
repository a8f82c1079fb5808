/*
 * Keeps the headless host's world and the front state, and opens them from two sides: `host`
 * functions set them from outside, `hoststate` functions let the platform's parts read them.
 * Getters read the current fields, so a change shows at the next read. Only the front state is
 * atomic.
 */
#include "platform/Host.h"

#include <array>
#include <atomic>

#include "host/HostState.h"
#include "platform/Faults.h"
#include "platform/Window.h"
#include "sound/SoundMixer.h"
#include "video/WindowSystem.h"

namespace platform {
namespace {

struct HeadlessWorld {
    uint32_t time = 0;
    std::array<uint8_t, 256> keys{};
    bool controllerConnected = false;
    controllerkeys::ControllerState controller;
    filefolders::Folders fileFolders;
    bool use555 = false;
    int screenWidth = 800;
    int screenHeight = 600;
    std::vector<host::MessageBoxRecord> boxes;
};

bool headless = false;
HeadlessWorld world;

// The front state is shared by both hosts; the SDL host feeds it from focus events.
std::atomic<bool> inFront{true};
// Lets a device notice that the front was lost and regained between two of its reads.
std::atomic<uint32_t> frontLosses{0};

Scaling pictureScaling = Scaling::FillKeepingAspect;

}  // namespace

namespace hoststate {

// Moves only when set or advanced, and wraps at 2^32.
uint32_t VirtualTime() { return world.time; }
void AdvanceVirtualTime(uint32_t milliseconds) { world.time += milliseconds; }

bool InFront() { return inFront; }
uint32_t FrontLosses() { return frontLosses; }

// exchange gives the earlier value, so only a change from front to not front counts: false, false,
// true, false from the start makes two losses.
void SetInFront(bool front) {
    if (inFront.exchange(front) && !front) ++frontLosses;
}

const uint8_t* HeadlessKeys() { return world.keys.data(); }

// Points into `world`, so later changes to the controller show through it.
const controllerkeys::ControllerState* HeadlessController() {
    return world.controllerConnected ? &world.controller : nullptr;
}

const filefolders::Folders& HeadlessFileFolders() { return world.fileFolders; }

// The setting has no effect while the real host runs.
bool Uses555() { return headless && world.use555; }
int ScreenWidth() { return world.screenWidth; }
int ScreenHeight() { return world.screenHeight; }

Scaling PictureScaling() { return pictureScaling; }
void SetPictureScaling(Scaling scaling) { pictureScaling = scaling; }

void RecordMessageBox(const char* text, const char* caption) {
    world.boxes.push_back({text != nullptr ? text : "", caption != nullptr ? caption : ""});
}

}  // namespace hoststate

namespace host {

void UseHeadless() { headless = true; }
bool IsHeadless() { return headless; }

// Restores the starting state, including that of the clock delay, controller keys, faults, windows
// and mixer. Which host is in use stays as chosen.
void ResetHeadless() {
    world = HeadlessWorld{};
    controllerkeys::ResetKeys();
    hoststate::ResetClockDelay();
    inFront = true;
    frontLosses = 0;
    pictureScaling = Scaling::FillKeepingAspect;
    ClearFaults();
    windowsystem::Reset();
    SoundMixer::Instance().Reset();
}

void SetTime(uint32_t milliseconds) { world.time = milliseconds; }
void AdvanceTime(uint32_t milliseconds) { world.time += milliseconds; }

void SetKey(uint8_t keyCode, bool held) { world.keys[keyCode] = held ? 0x80 : 0; }
void ReleaseAllKeys() { world.keys.fill(0); }
void SetForeground(bool front) { hoststate::SetInFront(front); }
void RequestClose() { windowsystem::RequestClose(); }
void ResizeWindow(int width, int height) { SetWindowedSize(width, height); }

// Both plugging in and unplugging clear the controller, so no button stays held from before.
void ConnectController(bool connected) {
    world.controllerConnected = connected;
    world.controller = {};
}

// Ignored while no controller is connected, so ConnectController must come first.
void SetControllerButton(ControllerButton button, bool held) {
    if (world.controllerConnected) world.controller.Button(button) = held;
}

void SetControllerAxis(ControllerAxis axis, int16_t value) {
    if (world.controllerConnected) world.controller.Axis(axis) = value;
}

void SetFileFolders(const std::vector<std::string>& reading, const std::string& pictures) {
    world.fileFolders = {reading, pictures};
}

void UsePixelFormat555(bool use555) { world.use555 = use555; }
void SetScreenSize(int width, int height) {
    world.screenWidth = width;
    world.screenHeight = height;
}

const std::vector<MessageBoxRecord>& MessageBoxes() { return world.boxes; }
void ClearMessageBoxes() { world.boxes.clear(); }

}  // namespace host
}  // namespace platform
