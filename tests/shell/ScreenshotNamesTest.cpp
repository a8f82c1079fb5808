/*
 * Checks the file names made from screenshot counts.
 */
#include <gtest/gtest.h>

#include "shell/Screenshots.h"

TEST(ScreenshotNames, CountInBase19) {
    // Digits run 0 to 9, then a to i, so 361 + 5 gives 1, 0, 5.
    const std::pair<int, const char*> cases[] = {
        {0, "0Shot.bmp"},  {4, "4Shot.bmp"},   {10, "aShot.bmp"},
        {18, "iShot.bmp"}, {19, "10Shot.bmp"}, {19 * 19 + 5, "105Shot.bmp"},
    };
    for (const auto& [count, name] : cases) EXPECT_EQ(ScreenshotName(count), name);
}
