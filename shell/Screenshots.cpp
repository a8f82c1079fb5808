/*
 * Saves screenshots under counted names. TakeScreenshot moves screenshotCount past the names that
 * exist, has painter write the file and counts on, so the search resumes there until
 * ResetScreenshotCount sets it back.
 */
#include "shell/Screenshots.h"

#include <cstdio>

#include "core/ShellState.h"
#include "platform/Files.h"
#include "shell/AllObjects.h"

namespace {

int32_t screenshotCount = 0;  // the next name to try

}  // namespace

std::string ScreenshotName(int32_t count) {
    constexpr char digits[] = "0123456789abcdefghi";
    uint32_t value = static_cast<uint32_t>(count);
    std::string number;
    // Runs at least once, so 0 gives "0". 19 gives the digit 0, then 1 in front of it: "10".
    do {
        number.insert(number.begin(), digits[value % 19]);
        value /= 19;
    } while (value != 0);
    return number + "Shot.bmp";
}

void TakeScreenshot() {
    std::string name = ScreenshotName(screenshotCount);
    while (platform::FileExists(name.c_str())) name = ScreenshotName(++screenshotCount);
    std::string savedTo;
    std::string problem;
    if (painter.SaveScreenshot(name.c_str(), &savedTo, &problem) == 1) {
        std::printf("Screenshot saved: %s\n", savedTo.c_str());
        std::fflush(stdout);  // seen at once, also when the output goes to a file
    } else {
        std::fprintf(stderr, "Screenshot %s not saved: %s\n", name.c_str(), problem.c_str());
    }
    // Counts on after a failure as well, so the next shot tries another name.
    ++screenshotCount;
}

void ResetScreenshotCount() { screenshotCount = 0; }
