#include "shell/ErrorReporter.h"

#include <span>
#include <string>

namespace {

struct ErrorMessage {
    int code;
    const char* text;
    const char* caption;
};

// The display's texts spell the apostrophe as the acute accent (0xB4).
constexpr ErrorMessage painterMessages[] = {
    {2, "Wrong X or/and Y Resosution", "Fehler"},
    {3, "Wrong BitDepth ", "Fehler"},
    {4, "Can\xB4t create DDrawObject", "Fehler"},
    {5, "Can\xB4t Query DD2 Object", "Fehler"},
    {6, "Can\xB4t set CooperativeLevel", "Fehler"},
    {7, "Can\xB4t set displaymode", "Fehler"},
    {8, "Can\xB4t create DDPrimarySurface", "Fehler"},
    {9, "Can\xB4t query DDSurface3", "Fehler"},
    {10, "Can\xB4t get attatched Surface", "Fehler"},
    {11, "Painter already created ", "Fehler"},
    {12, "No winowhandle avaible ", "Fehler"},
    {13, "Can\xB4t delete all DDObjects", "Fehler"},
    {14, "Painter doesn\xB4t exist", "Fehler"},
    {16, "PM_LoadPaletteFail", "Fehler"},
    {17, "PM_SetPaletteFail", "Fehler"},
};

constexpr ErrorMessage soundMessages[] = {
    {-11, "Can't create DirectSound Object", "DirectSound Error"},
    {-12, "Can't set cooperaitve level to Exclisive", "DirectSound Error"},
    {-21, "Can't open wavefile *.qnw", "DirectSound Error"},
    {-23, "Can't create secondary buffer", "DirectSound Error"},
    {-25, "Can't lock secondary buffer", "DirectSound Error"},
    {-33, "An unspecified DirectSound error occured", "DirectSound Error"},
    {-35, "No secondary buffer (bufferlost)", "DirectSoundError"},
};

constexpr const char* muteHint = "QuarnetDemo --mute plays without sound.";

void Report(std::span<const ErrorMessage> table, int code, platform::WindowHandle window,
            const char* secondLine = nullptr) {
    for (const ErrorMessage& message : table) {
        if (message.code == code) {
            const std::string text =
                std::string(message.text) + (secondLine != nullptr ? std::string("\n") + secondLine : "");
            platform::MessageBox(window, text.c_str(), message.caption, platform::MB_OK);
            return;
        }
    }
}

}  // namespace

void ErrorReporter::ReportPainterError(int code, platform::WindowHandle window) {
    Report(painterMessages, code, window);
}

void ErrorReporter::ReportSoundError(int code, platform::WindowHandle window) {
    Report(soundMessages, code, window);
}

void ErrorReporter::ReportSoundDeviceError(int code, platform::WindowHandle window) {
    Report(soundMessages, code, window, muteHint);
}
