/*
 * Checks writing single pixels into the locked back buffer. PutPixel replaces a pixel and AddPixel
 * adds to it, both converting 8-bit channels to the display's 565 or 555 format. The pixels must
 * be written between LockBackBuffer and UnlockBackBuffer, and are read back after unlocking.
 * Further tests pin down how pixels are addressed and what a failed lock leaves behind.
 */
#include <gtest/gtest.h>

#include "GraphicsTestSupport.h"
#include "platform/Faults.h"

namespace {

// One write: the format, replace or add, the pixel value before, the colour given and the value
// expected after. The name also becomes the test's suffix, so it must be unique and made of
// letters, digits or underscores.
struct PixelCase {
    const char* name;
    bool use555;
    bool add;
    uint16_t before;
    int r, g, b;
    uint16_t after;
};
// GoogleTest finds this by argument type and prints the name instead of the struct's raw bytes.
void PrintTo(const PixelCase& c, std::ostream* out) { *out << c.name; }

class PixelWriteTest : public CreatedPainterTest, public ::testing::WithParamInterface<PixelCase> {
protected:
    void SetUp() override { CreatePainter(GetParam().use555); }
};

TEST_P(PixelWriteTest, StoresTheConvertedColour) {
    const PixelCase c = GetParam();
    FillBackBuffer(c.before);
    ASSERT_EQ(painter.LockBackBuffer(), 1);
    const int x = 123, y = 456;
    EXPECT_EQ(c.add ? painter.AddPixel(x, y, c.r, c.g, c.b) : painter.PutPixel(x, y, c.r, c.g, c.b),
              1);
    ASSERT_EQ(painter.UnlockBackBuffer(), 1);
    EXPECT_EQ(BackPixel(x, y), c.after);
    // The right and lower neighbours must keep the old value, so a write that is too wide or lands
    // a row off is caught.
    EXPECT_EQ(BackPixel(x + 1, y), c.before);
    EXPECT_EQ(BackPixel(x, y + 1), c.before);
}

// Adding works on the whole 16-bit value without clamping channels. Blue 0x1F + 0x1F = 0x3E spills
// into green, and red 0xF800 + 0xF800 = 0x1F000 loses its top bit to 0xF000. GlowAdds is 0x0800 +
// 0x03E0 + 7 = 0x0BE7.
INSTANTIATE_TEST_SUITE_P(
    Colours, PixelWriteTest,
    ::testing::Values(PixelCase{"WhiteOn565", false, false, 0, 255, 255, 255, 0xFFFF},
                      PixelCase{"GreyOn565", false, false, 0, 128, 128, 128, 0x7BEF},
                      PixelCase{"WhiteOn555", true, false, 0, 255, 255, 255, 0x7FFF},
                      PixelCase{"BlackReplaces", false, false, 0x1234, 0, 0, 0, 0},
                      PixelCase{"StarGrey", false, false, 0, 120, 120, 120, 0x73AE},
                      PixelCase{"BlueCarriesIntoGreen", false, true, 0x001F, 0, 0, 255, 0x003E},
                      PixelCase{"BlueCarriesIntoGreenOn555", true, true, 0x001F, 0, 0, 255, 0x003E},
                      PixelCase{"RedOverflowIsLost", false, true, 0xF800, 255, 0, 0, 0xF000},
                      PixelCase{"GlowAdds", false, true, 0x0800, 0, 128, 64, 0x0BE7},
                      PixelCase{"AddingBlackChangesNothing", false, true, 0x1234, 0, 0, 0, 0x1234}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(CreatedPainterTest, CornersAddressTheFirstAndLastVisiblePixels) {
    FillBackBuffer(0);
    ASSERT_EQ(painter.LockBackBuffer(), 1);
    painter.PutPixel(0, 0, 255, 0, 0);
    painter.PutPixel(799, 599, 0, 0, 255);
    EXPECT_EQ(painter.lockedPixels[0], 0xF800);
    // The last visible pixel sits at 599 full pitches plus 799, which is the buffer's last element
    // only if the pitch equals the width.
    EXPECT_EQ(painter.lockedPixels[599 * painter.pitchPixels + 799], 0x001F);
    painter.UnlockBackBuffer();
    EXPECT_EQ(BackPixel(0, 0), 0xF800);
    EXPECT_EQ(BackPixel(799, 599), 0x001F);
}

TEST_F(CreatedPainterTest, FailedLockKeepsThePreviousPointers) {
    ASSERT_EQ(painter.LockBackBuffer(), 1);
    painter.UnlockBackBuffer();
    // Remembered after unlocking: the fields keep their values then, and a failed lock must not
    // overwrite them. A non-null lockedPixels is therefore no sign that the buffer is locked.
    uint16_t* const pixels = painter.lockedPixels;
    const int pitch = painter.pitchPixels;
    platform::FailNext(platform::Op::LockSurface, platform::ErrSurfaceLost);
    EXPECT_EQ(painter.LockBackBuffer(), 0);
    EXPECT_EQ(painter.lockedPixels, pixels);
    EXPECT_EQ(painter.pitchPixels, pitch);
    EXPECT_EQ(painter.UnlockBackBuffer(), 0);  // nothing was locked
}

TEST_F(CreatedPainterTest, LockSurfaceGivesPixelsAndPitch) {
    int pitch = -1;
    uint16_t* pixels = painter.LockSurface(painter.GetBackBuffer(), &pitch);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pitch, painter.pitchPixels);
    // The pitch is in 16-bit pixels, not bytes, so it indexes the pointer directly: row 2, column
    // 3.
    pixels[pitch * 2 + 3] = 0x5555;
    painter.UnlockBackBuffer();
    EXPECT_EQ(BackPixel(3, 2), 0x5555);

    // On failure the pitch is set to 0, unlike LockBackBuffer, which keeps its old one.
    platform::FailNext(platform::Op::LockSurface, platform::ErrSurfaceLost);
    EXPECT_EQ(painter.LockSurface(painter.GetBackBuffer(), &pitch), nullptr);
    EXPECT_EQ(pitch, 0);
}

}  // namespace
