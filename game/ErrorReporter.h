// Turns a failing result of the display or the sound library, or a data file
// that cannot be used, into its message box (every box also goes to
// standard error).
#pragma once
#include <string>
#include <vector>

#include "platform/Window.h"

class ErrorReporter {
public:
    // A code with a listed text shows that text; any other failing code a
    // plain note with the code. Success (the display's 1, the sound
    // library's 0) shows nothing.
    void ReportPainterError(int code, platform::WindowHandle window);
    void ReportSoundError(int code, platform::WindowHandle window);

    // A sound or picture file that cannot be used: the code's text (or the
    // picture's own message), then a line with the file's path and the reason.
    // A sound that loaded (the sound library's 0) but is cut short gets a
    // line with its path and sizes.
    void ReportSoundFileError(int code, const char* fileName, platform::WindowHandle window);
    // The palette file could not be used (`problem` says why): the game
    // plays on with the built-in palette.
    void ReportPaletteFallback(const char* fileName, const std::string& problem,
                               platform::WindowHandle window);
    void ReportPictureError(const char* message, const char* fileName,
                            platform::WindowHandle window);
    // A picture smaller than the cells the game draws from it.
    void ReportPictureTooSmall(const char* message, const char* fileName, int width, int height,
                               int neededWidth, int neededHeight, platform::WindowHandle window);

    // No data folder in any of the places searched: one box that lists them,
    // and no box for each file that is then missing too.
    void ReportDataFolderMissing(const std::vector<std::string>& places,
                                 platform::WindowHandle window);
    // A found data folder: each file is reported again.
    void ForgetDataFolderMissing() { dataFolderMissing = false; }

private:
    bool dataFolderMissing = false;
};
