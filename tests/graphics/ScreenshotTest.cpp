/*
 * Checks the bitmap files that SaveScreenshot writes. Pixels are placed in the back buffer and
 * flipped, because the shot is expected to hold the shown frame. The file is then read back as
 * bytes and compared field by field and pixel by pixel, in both 16-bit formats. Other tests cover
 * overwriting, a null name, steps that fail on the way and a 32-bit display.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "GraphicsTestSupport.h"
#include "platform/Faults.h"
#include "platform/Host.h"

namespace {

// Reads a little-endian number by starting at its highest byte and shifting down to the first. The
// size 1440054 is stored as 36 F9 15 00 and comes back as 0x0015F936. The count may be at most 4.
uint32_t Little(const std::vector<uint8_t>& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[at + i];
    return value;
}

class ScreenshotTest : public CreatedPainterTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override { CreatePainter(GetParam()); }

    // Sets single back-buffer pixels, then shows them.
    void ShowPixels(std::initializer_list<std::tuple<int, int, uint16_t>> pixels) {
        FillBackBuffer(0);
        ASSERT_EQ(painter.LockBackBuffer(), 1);
        for (const auto& [x, y, value] : pixels)
            painter.lockedPixels[y * painter.pitchPixels + x] = value;
        painter.UnlockBackBuffer();
        painter.Flip();
    }
    std::string Path(const char* name) { return TestFolder() + "/" + name; }
};

// Offset in the file of screen pixel (x, y) of an 800 x 600 screenshot.
size_t At(int x, int y) { return 54 + (static_cast<size_t>(599 - y) * 800 + x) * 3; }

TEST_P(ScreenshotTest, WritesTheShownFrameBottomUp) {
    const bool use555 = GetParam();
    const uint16_t white = use555 ? 0x7FFF : 0xFFFF;
    const uint16_t red = use555 ? 0x7C00 : 0xF800;
    const uint16_t green = use555 ? 0x03E0 : 0x07E0;
    // Corners at top and bottom expose a flipped or shifted image. The value 0x0421 splits
    // differently by format: green 33 and blue 1 in 565, but 1 in each channel in 555.
    ShowPixels(
        {{0, 599, red}, {1, 599, white}, {0, 0, 0x001F}, {799, 0, green}, {400, 300, 0x0421}});
    const std::string path = Path(use555 ? "shot555.bmp" : "shot565.bmp");
    ASSERT_EQ(painter.SaveScreenshot(path.c_str()), 1);

    const std::vector<uint8_t> file = ReadBytes(path);
    // 800 * 600 * 3 = 1440000 pixel bytes plus 54 header bytes. A row is 2400 bytes, a multiple of
    // four, so no padding is added.
    ASSERT_EQ(file.size(), 1440054u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    // Offset, width in bytes and expected value of the header fields. The image size at offset 34
    // is 0, which the format allows for uncompressed bitmaps.
    const struct {
        size_t at;
        int size;
        uint32_t value;
    } header[] = {{2, 4, 1440054}, {6, 2, 0},      {8, 2, 0},      {10, 4, 54}, {14, 4, 40},
                  {18, 4, 800},    {22, 4, 600},   {26, 2, 1},     {28, 2, 24}, {30, 4, 0},
                  {34, 4, 0},      {38, 4, 10000}, {42, 4, 10000}, {46, 4, 0},  {50, 4, 0}};
    for (const auto& field : header)
        EXPECT_EQ(Little(file, field.at, field.size), field.value) << field.at;

    // Channels are widened by shifting, without filling the low bits: 31 << 3 = 248 and 63 << 2 =
    // 252. White on the screen is therefore not 255 in the file.
    const uint8_t fullGreen = use555 ? 248 : 252;
    const struct {
        int x, y;
        uint8_t blue, green, red;
    } pixels[] = {{0, 599, 0, 0, 248},
                  {1, 599, 248, fullGreen, 248},
                  {2, 599, 0, 0, 0},
                  {0, 0, 248, 0, 0},
                  {799, 0, 0, fullGreen, 0},
                  {400, 300, 8, uint8_t(use555 ? 8 : 132), uint8_t(use555 ? 8 : 0)}};
    for (const auto& pixel : pixels) {
        // File pixels are stored as blue, green, red. For (400, 300) the offset is 54 + (299 * 800
        // + 400) * 3 = 718854.
        const size_t at = At(pixel.x, pixel.y);
        EXPECT_EQ(file[at], pixel.blue) << pixel.x << ", " << pixel.y;
        EXPECT_EQ(file[at + 1], pixel.green) << pixel.x << ", " << pixel.y;
        EXPECT_EQ(file[at + 2], pixel.red) << pixel.x << ", " << pixel.y;
    }
    // The first pixel bytes are the bottom-left screen pixel.
    EXPECT_EQ(At(0, 599), 54u);
}

INSTANTIATE_TEST_SUITE_P(Formats, ScreenshotTest, ::testing::Values(false, true),
                         [](const auto& instance) {
                             return instance.param ? "Format555" : "Format565";
                         });

// White is saved first and black second at the same size, so bytes left from the first shot would
// show at the start or end of the pixel data.
TEST_F(CreatedPainterTest, SavingAgainReplacesTheFile) {
    const std::string path = TestFolder() + "/again.bmp";
    FillBackBuffer(0xFFFF);
    painter.Flip();
    ASSERT_EQ(painter.SaveScreenshot(path.c_str()), 1);
    FillBackBuffer(0);
    painter.Flip();
    ASSERT_EQ(painter.SaveScreenshot(path.c_str()), 1);
    const std::vector<uint8_t> file = ReadBytes(path);
    ASSERT_EQ(file.size(), 1440054u);
    EXPECT_EQ(file[54], 0);
    EXPECT_EQ(file.back(), 0);
}

TEST_F(CreatedPainterTest, NullNameFailsAndCreatesNothing) {
    // Counts the entries of the working directory, where a file with a relative or empty name
    // would turn up. The empty braces make the end iterator.
    const auto before = std::distance(std::filesystem::directory_iterator("."), {});
    EXPECT_EQ(painter.SaveScreenshot(nullptr), 0);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), before);
}

// A step that fails on the way fails the shot: nothing is left behind, not
// even the temporary file, and the reason is given.
class ScreenshotFaultTest : public CreatedPainterTest,
                            public ::testing::WithParamInterface<platform::Op> {};

TEST_P(ScreenshotFaultTest, FailuresLeaveNothingBehind) {
    const platform::Op op = GetParam();
    const std::string path =
        TestFolder() + "/fault" + std::to_string(static_cast<int>(op)) + ".bmp";
    // Clears a file left by an earlier run, which would otherwise look like one the failed shot
    // left behind. The operation's number in the name keeps the cases apart.
    std::filesystem::remove(path);
    platform::FailNext(op, platform::ErrGeneric);
    // Filled beforehand to show that a failed shot does not touch it, while problem must receive a
    // text.
    std::string savedTo = "unchanged";
    std::string problem;
    EXPECT_EQ(painter.SaveScreenshot(path.c_str(), &savedTo, &problem), 0);
    EXPECT_EQ(savedTo, "unchanged");
    EXPECT_FALSE(problem.empty());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

INSTANTIATE_TEST_SUITE_P(Steps, ScreenshotFaultTest,
                         ::testing::Values(platform::Op::CreateFile, platform::Op::GetSurfaceDesc,
                                           platform::Op::LockSurface));

// At 32 bits per pixel the call still returns 1, yet the file ends after its 54 header bytes and
// holds no pixels. The test has no fixture, so it resets the platform itself before making the
// window.
TEST(ScreenshotOf32Bits, HoldsTheHeadersOnly) {
    platform::host::ResetHeadless();
    Painter painter;
    ASSERT_EQ(painter.Create(MakeTestWindow(), {600, 800, 32}, nullptr), PM_Ok);
    const std::string path = TestFolder() + "/deep.bmp";
    ASSERT_EQ(painter.SaveScreenshot(path.c_str()), 1);
    EXPECT_EQ(std::filesystem::file_size(path), 54u);
}

}  // namespace
