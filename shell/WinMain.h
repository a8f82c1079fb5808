// The program's entry point and its window procedure.
#pragma once
#include <cstdint>

#include "platform/Window.h"

int WinMain(platform::InstanceHandle instance, platform::InstanceHandle previousInstance,
            char* commandLine, int showCommand);
intptr_t WindowProcedure(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                         intptr_t lParam);
