/*
 * Looks up a result code of the display or sound library in a fixed table and shows the text in a
 * message box, or a note with the bare number when the table has no row for it. Reports about data
 * files add a line built from the path and a reason. The flag dataFolderMissing links the reports:
 * ReportDataFolderMissing sets it, and from then on the reports for sound files, picture files and
 * the palette return without a box until ForgetDataFolderMissing clears it.
 */
#include "game/ErrorReporter.h"

#include <cstdio>
#include <span>
#include <string>

#include "core/FileProblems.h"
#include "graphics/Painter.h"
#include "sonorix.h"

namespace {

// A code of the message table that no call of the sound library returns.
constexpr int UnspecifiedSoundError = -33;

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

// Captions belong to the row because they are not all alike: the SX_BufferLost row spells its own
// differently.
constexpr ErrorMessage soundMessages[] = {
    {SX_CreateDeviceFailed, "Can't create DirectSound Object", "DirectSound Error"},
    {SX_CooperativeLevelFailed, "Can't set cooperaitve level to Exclisive", "DirectSound Error"},
    {SX_OpenFileFailed, "Can't open wavefile *.qnw", "DirectSound Error"},
    {SX_CreateBufferFailed, "Can't create secondary buffer", "DirectSound Error"},
    {SX_LockFailed, "Can't lock secondary buffer", "DirectSound Error"},
    {UnspecifiedSoundError, "An unspecified DirectSound error occured", "DirectSound Error"},
    {SX_BufferLost, "No secondary buffer (bufferlost)", "DirectSoundError"},
};

constexpr const char* PainterCaption = "Fehler";
constexpr const char* SoundCaption = "DirectSound Error";
constexpr int PainterOk = PM_Ok;
constexpr int SoundOk = SX_Ok;

// Linear search in which the first row with the code wins. Null means the code is not listed, so
// callers must test the result before they read text or caption.
const ErrorMessage* Find(std::span<const ErrorMessage> table, int code) {
    for (const ErrorMessage& message : table)
        if (message.code == code) return &message;
    return nullptr;
}

// Code -7 with "Sound error" gives "Sound error, code -7". snprintf cuts anything beyond 63
// characters, so keep `what` short or the number is lost.
std::string Note(const char* what, int code) {
    char text[64];
    std::snprintf(text, sizeof text, "%s, code %d", what, code);
    return text;
}

void Show(const std::string& text, const char* caption, platform::WindowHandle window) {
    platform::MessageBox(window, text.c_str(), caption, platform::MB_OK);
}

}  // namespace

void ErrorReporter::ReportPainterError(int code, platform::WindowHandle window) {
    if (code == PainterOk) return;
    const ErrorMessage* listed = Find(painterMessages, code);
    // The two branches differ in type, so the result is a temporary std::string that lives until
    // Show returns.
    Show(listed ? listed->text : Note("Display error", code), PainterCaption, window);
}

void ErrorReporter::ReportSoundError(int code, platform::WindowHandle window) {
    if (code == SoundOk) return;
    const ErrorMessage* listed = Find(soundMessages, code);
    Show(listed ? listed->text : Note("Sound error", code), listed ? listed->caption : SoundCaption,
         window);
}

void ErrorReporter::ReportSoundFileError(int code, const char* fileName,
                                         platform::WindowHandle window) {
    if (dataFolderMissing) return;
    // Success is not the end here: a file can load and still be shorter than it claims. An empty
    // shortfall means it is complete, and no box appears.
    if (code == SoundOk) {
        // It loaded, and plays as far as it goes.
        const std::string shortfall = SoundFileShortfall(fileName);
        if (!shortfall.empty()) Show(FileLine(fileName, shortfall), "Meldung", window);
        return;
    }
    const ErrorMessage* listed = Find(soundMessages, code);
    const std::string first = listed ? listed->text : Note("Sound error", code);
    Show(first + "\n" + FileLine(fileName, SoundFileProblem(code, fileName)),
         listed ? listed->caption : SoundCaption, window);
}

void ErrorReporter::ReportPictureError(const char* message, const char* fileName,
                                       platform::WindowHandle window) {
    if (dataFolderMissing) return;
    Show(std::string(message) + "\n" + FileLine(fileName, PictureFileProblem(fileName)), "Meldung",
         window);
}

void ErrorReporter::ReportPaletteFallback(const char* fileName, const std::string& problem,
                                          platform::WindowHandle window) {
    if (dataFolderMissing) return;
    Show(FileLine(fileName, problem) + "\nDas Spiel nimmt die eingebaute Palette.", "Meldung",
         window);
}

// Works from sizes the caller has already measured, and unlike the other picture report it does
// not look at dataFolderMissing.
void ErrorReporter::ReportPictureTooSmall(const char* message, const char* fileName, int width,
                                          int height, int neededWidth, int neededHeight,
                                          platform::WindowHandle window) {
    // The fixed German text and four numbers of up to 11 characters each stay below 128 bytes; a
    // longer wording needs a new count.
    char reason[128];
    std::snprintf(reason, sizeof reason,
                  "Bild zu klein (%d x %d Pixel, das Spiel zeichnet aus %d x %d)", width, height,
                  neededWidth, neededHeight);
    Show(std::string(message) + "\n" + FileLine(fileName, reason), "Meldung", window);
}

void ErrorReporter::ReportDataFolderMissing(const std::vector<std::string>& places,
                                            platform::WindowHandle window) {
    // Stays set after the box is closed, which is what silences the later reports for single
    // files.
    dataFolderMissing = true;
    // The escape ends before the n, which is no hex digit. A letter from a to f straight after it
    // would be read as part of the byte.
    std::string text = "Der Ordner data mit den Bildern und Kl\xE4ngen fehlt. Gesucht in:";
    for (const std::string& place : places) text += "\n" + place;
    Show(text, "Meldung", window);
}
