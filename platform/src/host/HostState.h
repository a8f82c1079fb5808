// What the platform's parts share about the headless host's world (virtual
// clock, keys, controller, front state, screen, file folders); which host
// runs is host::IsHeadless().
#pragma once
#include <cstdint>
#include <string>

#include "files/FileFolders.h"
#include "input/ControllerKeys.h"
#include "video/Letterbox.h"

namespace platform::hoststate {

uint32_t VirtualTime();
void AdvanceVirtualTime(uint32_t milliseconds);
// The game's clock without the delay of earlier pauses (platform::DelayClock).
void ResetClockDelay();

// Whether the game's window is in front, and how often it lost the front;
// input devices compare the count with the one they were acquired at.
bool InFront();
uint32_t FrontLosses();
void SetInFront(bool inFront);

// The headless keyboard: 256 bytes by PC key code, 0x80 while held.
const uint8_t* HeadlessKeys();
// The headless controller, null while none is plugged in.
const controllerkeys::ControllerState* HeadlessController();

const filefolders::Folders& HeadlessFileFolders();

bool Uses555();
int ScreenWidth();
int ScreenHeight();

// How a host presenting into a window scales the picture.
Scaling PictureScaling();
void SetPictureScaling(Scaling scaling);

void RecordMessageBox(const char* text, const char* caption);

}  // namespace platform::hoststate
