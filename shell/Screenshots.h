// The S key: screenshots named by a counter written in base 19.
#pragma once
#include <cstdint>
#include <string>

// "0Shot.bmp" ... "iShot.bmp", "10Shot.bmp", ...
std::string ScreenshotName(int32_t count);

// Saves the shown screen under the next name that does not exist yet in the
// working folder, so no screenshot of an earlier run is overwritten.
void TakeScreenshot();
