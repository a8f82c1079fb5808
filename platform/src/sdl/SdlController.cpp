/*
 * Keeps the plugged-in controllers in one fixed table that all the event and reading functions
 * share. Added opens a device into a free slot and Removed closes and empties it, while Update and
 * MergeIntoKeys walk the slots that are filled. Init has to succeed first, and Update has to run
 * before a merge for the keys to reflect fresh readings, unless SDL's event pump has done so.
 */
#include "sdl/SdlController.h"

#include <SDL.h>

#include <cstdio>

#include "input/ControllerKeys.h"

namespace platform::sdlcontroller {
namespace {

using host::ControllerAxis;
using host::ControllerButton;

constexpr int MaxControllers = 8;
// A null slot is free. A filled one owns its handle until Removed closes it.
SDL_GameController* open[MaxControllers] = {};

struct ButtonPair {
    ControllerButton button;
    SDL_GameControllerButton sdl;
};

constexpr ButtonPair buttonPairs[] = {
    {ControllerButton::A, SDL_CONTROLLER_BUTTON_A},
    {ControllerButton::B, SDL_CONTROLLER_BUTTON_B},
    {ControllerButton::X, SDL_CONTROLLER_BUTTON_X},
    {ControllerButton::Y, SDL_CONTROLLER_BUTTON_Y},
    {ControllerButton::Back, SDL_CONTROLLER_BUTTON_BACK},
    {ControllerButton::Start, SDL_CONTROLLER_BUTTON_START},
    {ControllerButton::DpadUp, SDL_CONTROLLER_BUTTON_DPAD_UP},
    {ControllerButton::DpadDown, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {ControllerButton::DpadLeft, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {ControllerButton::DpadRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
};

struct AxisPair {
    ControllerAxis axis;
    SDL_GameControllerAxis sdl;
};

constexpr AxisPair axisPairs[] = {
    {ControllerAxis::LeftX, SDL_CONTROLLER_AXIS_LEFTX},
    {ControllerAxis::LeftY, SDL_CONTROLLER_AXIS_LEFTY},
    {ControllerAxis::RightX, SDL_CONTROLLER_AXIS_RIGHTX},
    {ControllerAxis::RightY, SDL_CONTROLLER_AXIS_RIGHTY},
};

// The instance id stays with a controller while it is connected, whereas device indices shift as
// others come and go, so open handles are matched by id.
int32_t InstanceOf(SDL_GameController* controller) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
}

}  // namespace

bool Init() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "No game controllers: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

void Added(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    const int32_t instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* controller : open)
        if (controller != nullptr && InstanceOf(controller) == instance) return;  // reported twice
    // The first free slot is taken; with all eight filled the new controller is ignored. A failed
    // open stores null, so the slot stays free.
    for (SDL_GameController*& slot : open) {
        if (slot != nullptr) continue;
        slot = SDL_GameControllerOpen(deviceIndex);
        if (slot == nullptr)
            std::fprintf(stderr, "Cannot open the game controller: %s\n", SDL_GetError());
        return;
    }
}

void Removed(int32_t instanceId) {
    for (SDL_GameController*& slot : open) {
        if (slot == nullptr || InstanceOf(slot) != instanceId) continue;
        SDL_GameControllerClose(slot);
        // Without this the other loops would use a closed handle, and the slot could not be filled
        // again.
        slot = nullptr;
    }
}

void Update() {
    for (SDL_GameController* controller : open) {
        if (controller == nullptr) continue;
        // One call refreshes every open controller, so the loop stops at the first filled slot;
        // with none open SDL is not called.
        SDL_GameControllerUpdate();
        return;
    }
}

void MergeIntoKeys(uint8_t keys[256]) {
    for (SDL_GameController* controller : open) {
        if (controller == nullptr) continue;
        // Each controller starts from a fresh state and merges into the same keys in turn.
        controllerkeys::ControllerState state;
        for (const ButtonPair& pair : buttonPairs)
            state.Button(pair.button) = SDL_GameControllerGetButton(controller, pair.sdl) != 0;
        for (const AxisPair& pair : axisPairs)
            state.Axis(pair.axis) = SDL_GameControllerGetAxis(controller, pair.sdl);
        controllerkeys::MergeIntoKeys(state, keys);
    }
}

}  // namespace platform::sdlcontroller
