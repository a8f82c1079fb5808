// Bringing the program up before the first frame.
#pragma once

#include "platform/Window.h"

// 1 when the program is up, 0 when the window cannot be created (a box says
// so). A display that fails sets startUpFailed.
int StartUp(platform::InstanceHandle instance, int showCommand);

// The display could not be set up: the program closes
// and ends with a failure status.
extern bool startUpFailed;
