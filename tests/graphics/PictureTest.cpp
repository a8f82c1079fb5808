/*
 * Covers the way from a bitmap file to a surface and on to a colour-keyed Blit. Small 24-bit
 * bitmaps are written to the test folder, then loaded through Picture::Load or directly through
 * Painter::LoadBitmapSurface, and single pixels are read back in 565 form. Load returns 1 or 0 and
 * leaves the surface in the Picture until Release gives it up, while a surface from
 * LoadBitmapSurface is released by the test itself.
 */
#include <gtest/gtest.h>

#include "GraphicsTestSupport.h"
#include "graphics/Picture.h"
#include "platform/Faults.h"

namespace {

class PictureTest : public CreatedPainterTest {
protected:
    // Writes the pixels, given as 0xRRGGBB with the top row first, under the test folder and
    // returns the path for loading.
    std::string Fixture(const char* name, int width, int height,
                        const std::vector<uint32_t>& pixels) {
        const std::string path = TestFolder() + "/" + name;
        WriteBmp24(path, width, height, pixels);
        return path;
    }
};

TEST_F(PictureTest, LoadsABitmapAtItsOwnSize) {
    // Top row red, white; middle green, blue; bottom black, grey.
    const std::string path = Fixture("two_by_three.bmp", 2, 3,
                                     {0xFF0000, 0xFFFFFF, 0x00FF00, 0x0000FF, 0x000000, 0x808080});
    // Width and height differ, so an exchange of the two would be seen. The odd-looking width also
    // matters: a row of two pixels is 6 bytes, which the format pads to 8.
    int width = 0, height = 0;
    ASSERT_TRUE(painter.GetBitmapSize(path.c_str(), &width, &height));
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 3);

    Picture picture{};
    ASSERT_EQ(picture.Load(&painter, path.c_str(), 1, 2, 3), 1);
    ASSERT_NE(picture.surface, nullptr);
    EXPECT_EQ(picture.fileName, path.c_str());
    EXPECT_EQ(picture.keyRed, 1);
    EXPECT_EQ(picture.keyGreen, 2);
    EXPECT_EQ(picture.keyBlue, 3);
    platform::SurfaceDesc desc;
    ASSERT_EQ(picture.surface->GetSurfaceDesc(&desc), platform::Ok);
    EXPECT_EQ(desc.width, 2);
    EXPECT_EQ(desc.height, 3);
    // The image lands in the display's format, top row first.
    EXPECT_EQ(ReadPixel(picture.surface, 0, 0), 0xF800);
    EXPECT_EQ(ReadPixel(picture.surface, 1, 0), 0xFFFF);
    EXPECT_EQ(ReadPixel(picture.surface, 0, 1), 0x07E0);
    EXPECT_EQ(ReadPixel(picture.surface, 1, 1), 0x001F);
    EXPECT_EQ(ReadPixel(picture.surface, 0, 2), 0x0000);
    // Image conversion drops low bits: 0x80 becomes 16, 32 and 16, which is 0x8000 + 0x0400 +
    // 0x0010. The Painter's own colour tables turn the same grey into 0x7BEF, so drawn and loaded
    // greys differ.
    EXPECT_EQ(ReadPixel(picture.surface, 1, 2), 0x8410);
    EXPECT_EQ(picture.Release(), 1);
}

TEST_F(PictureTest, MissingFileGivesNoSurface) {
    const std::string path = TestFolder() + "/missing.bmp";
    // Set to -1 to show that a failed size query leaves both outputs alone.
    int width = -1, height = -1;
    EXPECT_FALSE(painter.GetBitmapSize(path.c_str(), &width, &height));
    EXPECT_EQ(width, -1);
    EXPECT_EQ(height, -1);

    Picture picture{};
    // The old key must survive the failed Load, which asks for 7. The file name, however, is
    // recorded even when loading fails.
    picture.keyRed = 42;
    EXPECT_EQ(picture.Load(&painter, path.c_str(), 7, 0, 0), 0);
    EXPECT_EQ(picture.surface, nullptr);
    EXPECT_EQ(picture.fileName, path.c_str());
    EXPECT_EQ(picture.keyRed, 42);
}

// Release answers 0 when there is no surface, so calling it before a Load or twice after one is
// harmless. It clears the pointer, and that is how the second call knows.
TEST_F(PictureTest, ReleaseOnlyOnceAfterALoad) {
    const std::string path = Fixture("one.bmp", 1, 1, {0x123456});
    Picture picture{};
    EXPECT_EQ(picture.Release(), 0);
    ASSERT_EQ(picture.Load(&painter, path.c_str(), 0, 0, 0), 1);
    EXPECT_EQ(picture.Release(), 1);
    EXPECT_EQ(picture.surface, nullptr);
    EXPECT_EQ(picture.Release(), 0);
}

class PictureFaultTest : public PictureTest, public ::testing::WithParamInterface<platform::Op> {};

TEST_P(PictureFaultTest, EveryFailingStepGivesNoSurface) {
    const std::string path = Fixture("fault.bmp", 4, 4, std::vector<uint32_t>(16, 0x00FF00));
    platform::FailNext(GetParam(), platform::ErrGeneric);
    EXPECT_EQ(painter.LoadBitmapSurface(path.c_str(), 0, 0, 0), nullptr);
    // The failure was one call's: the next load works.
    platform::Surface* surface = painter.LoadBitmapSurface(path.c_str(), 0, 0, 0);
    ASSERT_NE(surface, nullptr);
    surface->Release();
}

INSTANTIATE_TEST_SUITE_P(Steps, PictureFaultTest,
                         ::testing::Values(platform::Op::LoadImage,
                                           platform::Op::CreateOffscreenSurface,
                                           platform::Op::CopyImageToSurface));

// The key's r is the low byte of the pixel value, not a red intensity, so {7, 0, 0} hides the blue
// pixel 0x0007. Blue 0x38 is 56, and 56 >> 3 = 7.
TEST_F(PictureTest, ColourKeyIsTheRawPixelValue) {
    // Black, and blue 7 of 31 (pixel value 7), side by side.
    const std::string path = Fixture("keys.bmp", 2, 1, {0x000000, 0x000038});
    struct {
        int r, g, b;
        uint16_t expectedLeft, expectedRight;
    } const cases[] = {{0, 0, 0, 0x1234, 0x0007}, {7, 0, 0, 0x0000, 0x1234}};
    // The keyed pixel lets the background 0x1234 through and the other one is drawn. Key 0
    // therefore leaves the left pixel at 0x1234, and key 7 the right one.
    for (const auto& key : cases) {
        Picture picture{};
        ASSERT_EQ(picture.Load(&painter, path.c_str(), key.r, key.g, key.b), 1);
        // Confirms the stored value first; a conversion giving anything but 7 would make the key
        // test meaningless.
        ASSERT_EQ(ReadPixel(picture.surface, 1, 0), 0x0007);
        FillBackBuffer(0x1234);
        painter.Blit(picture.surface, 100, 100, 2, 1, 2, 1, 0, 0, 0, 1);
        EXPECT_EQ(BackPixel(100, 100), key.expectedLeft) << "key " << key.r;
        EXPECT_EQ(BackPixel(101, 100), key.expectedRight) << "key " << key.r;
        picture.Release();
    }
}

}  // namespace
