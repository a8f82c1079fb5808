#include "shell/Screenshots.h"

#include "platform/Files.h"
#include "shell/GlobalObjects.h"
#include "core/ShellState.h"

std::string ScreenshotName(int32_t count) {
    constexpr char digits[] = "0123456789abcdefghi";
    uint32_t value = static_cast<uint32_t>(count);
    std::string number;
    do {
        number.insert(number.begin(), digits[value % 19]);
        value /= 19;
    } while (value != 0);
    return number + "Shot.bmp";
}

void TakeScreenshot() {
    std::string name = ScreenshotName(screenshotCount);
    while (platform::FileExists(name.c_str())) name = ScreenshotName(++screenshotCount);
    painter.SaveScreenshot(name.c_str());
    ++screenshotCount;
}
