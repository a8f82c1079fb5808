// The S key: screenshots named by a counter written in base 19.
#pragma once
#include <cstdint>
#include <string>

// "0Shot.bmp" ... "iShot.bmp", "10Shot.bmp", ...
std::string ScreenshotName(int32_t count);

// Saves the shown screen under the next name that does not exist yet in the
// working folder, so no screenshot of an earlier run is overwritten. One line
// says where it went (standard output) or why it could not be saved
// (standard error); a shot cut short is never left behind.
void TakeScreenshot();
// The next screenshot tries "0Shot.bmp" first again.
void ResetScreenshotCount();
