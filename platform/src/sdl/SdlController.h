// The SDL host's game controllers: opened as they are plugged in, closed as
// they are pulled out, and read as keys. Only the SDL host calls these.
#pragma once
#include <cstdint>

namespace platform::sdlcontroller {

// Starts SDL's game-controller support; controllers already plugged in then
// arrive as added devices. False (reason on stderr) when it cannot start:
// the game then runs on the keyboard alone.
bool Init();

// A controller was plugged in (SDL's device index) or pulled out (its instance id).
void Added(int deviceIndex);
void Removed(int32_t instanceId);

// Reads the open controllers' state, as SDL's event pump does.
void Update();

// Sets the keys every open controller stands for in a 256-byte keyboard state.
void MergeIntoKeys(uint8_t keys[256]);

}  // namespace platform::sdlcontroller
