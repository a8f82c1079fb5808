#include "shell/WinMain.h"

int WinMain(platform::InstanceHandle, platform::InstanceHandle, char*, int) { return 0; }

intptr_t WindowProcedure(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                         intptr_t lParam) {
    if (message == platform::WM_DESTROY) platform::PostQuitMessage(0);
    return platform::DefWindowProc(window, message, wParam, lParam);
}
