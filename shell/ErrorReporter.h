// Turns a failing result of the display or the sound library into its message box.
#pragma once

#include "platform/Window.h"

class ErrorReporter {
public:
    virtual ~ErrorReporter() = default;

    // Codes without a message show nothing.
    void ReportPainterError(int code, platform::WindowHandle window);
    void ReportSoundError(int code, platform::WindowHandle window);
    // The sound device could not be opened: the listed text, and how to play
    // without sound.
    void ReportSoundDeviceError(int code, platform::WindowHandle window);
};
