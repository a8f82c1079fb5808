// The program's entry point and its window procedure.
#pragma once
#include <cstdint>

#include "platform/Window.h"

// Everything before the first pass: start-up, the hidden cursor and the
// intro. False when the program cannot come up; the simulation starts here too.
bool StartProgram(platform::InstanceHandle instance, int showCommand);
int WinMain(platform::InstanceHandle instance, platform::InstanceHandle previousInstance,
            char* commandLine, int showCommand);
intptr_t WindowProcedure(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                         intptr_t lParam);
