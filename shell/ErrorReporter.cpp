/*
 * Looks a result code up in one of two constant tables and shows the matching text and caption in
 * a message box with an OK button. The public methods differ only in the table they pass and, for
 * a sound device that would not open, in an added second line. Nothing is remembered between
 * calls.
 */
#include "shell/ErrorReporter.h"

#include <span>
#include <string>

#include "graphics/Painter.h"
#include "sonorix.h"

namespace {

// A code of the message table that no call of the sound library returns.
constexpr int UnspecifiedSoundError = -33;

// The pointers refer to string literals, so a table can be constexpr and no row owns anything.
struct ErrorMessage {
    int code;
    const char* text;
    const char* caption;
};

// The display's texts spell the apostrophe as the acute accent (0xB4).
constexpr ErrorMessage painterMessages[] = {
    {PM_WrongResolution, "Wrong X or/and Y Resosution", "Fehler"},
    {PM_WrongBitDepth, "Wrong BitDepth ", "Fehler"},
    {PM_CreateDDrawFail, "Can\xB4t create DDrawObject", "Fehler"},
    {PM_QueryDD2Fail, "Can\xB4t Query DD2 Object", "Fehler"},
    {PM_CooperativeLevelFail, "Can\xB4t set CooperativeLevel", "Fehler"},
    {PM_DisplayModeFail, "Can\xB4t set displaymode", "Fehler"},
    {PM_PrimarySurfaceFail, "Can\xB4t create DDPrimarySurface", "Fehler"},
    {PM_QuerySurface3Fail, "Can\xB4t query DDSurface3", "Fehler"},
    {PM_AttachedSurfaceFail, "Can\xB4t get attatched Surface", "Fehler"},
    {PM_AlreadyCreated, "Painter already created ", "Fehler"},
    {PM_NoWindowHandle, "No winowhandle avaible ", "Fehler"},
    {PM_DeleteObjectsFail, "Can\xB4t delete all DDObjects", "Fehler"},
    {PM_NotCreated, "Painter doesn\xB4t exist", "Fehler"},
    {PM_LoadPaletteFail, "PM_LoadPaletteFail", "Fehler"},
    {PM_SetPaletteFail, "PM_SetPaletteFail", "Fehler"},
};

// The lookup goes by the number alone, so a code has to be unique within its table: of two rows
// with the same code only the upper one would show.
constexpr ErrorMessage soundMessages[] = {
    {SX_CreateDeviceFailed, "Can't create DirectSound Object", "DirectSound Error"},
    {SX_CooperativeLevelFailed, "Can't set cooperaitve level to Exclisive", "DirectSound Error"},
    {SX_OpenFileFailed, "Can't open wavefile *.qnw", "DirectSound Error"},
    {SX_CreateBufferFailed, "Can't create secondary buffer", "DirectSound Error"},
    {SX_LockFailed, "Can't lock secondary buffer", "DirectSound Error"},
    {UnspecifiedSoundError, "An unspecified DirectSound error occured", "DirectSound Error"},
    {SX_BufferLost, "No secondary buffer (bufferlost)", "DirectSoundError"},
};

constexpr const char* muteHint = "QuarnetDemo --mute plays without sound.";

// Scans the table from the top and returns after the first match, so a code without a row falls
// out of the loop and shows no box.
void Report(std::span<const ErrorMessage> table, int code, platform::WindowHandle window,
            const char* secondLine = nullptr) {
    for (const ErrorMessage& message : table) {
        if (message.code == code) {
            // Kept in a named string because c_str() points into it and has to stay valid until
            // the box call returns.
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

// With SX_CreateDeviceFailed, for example, the box reads "Can't create DirectSound Object" and has
// the mute hint on the line below.
void ErrorReporter::ReportSoundDeviceError(int code, platform::WindowHandle window) {
    Report(soundMessages, code, window, muteHint);
}
