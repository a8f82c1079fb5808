/*
 * Draws frames from generated sheets with Painter::Blit and compares the back buffer with what the
 * source rectangle should give. Each sheet pixel has a value computed from its position, so a
 * wrong offset shows up as a wrong value. The tests cover drawing at original size with clipping
 * at the screen edges, scaling up and down, the colour key under scaling, and a missing sheet.
 * Each one fills the back buffer with a known background before it draws.
 */
#include <gtest/gtest.h>

#include "GraphicsTestSupport.h"

namespace {

// Read as a Coordinates value this would be source point (171, 204), which lies outside all the
// stretched sheets, so an undrawn pixel cannot look like a right one.
constexpr uint16_t Background = 0xABCD;

// Never 0, the sheets' colour key.
uint16_t Hashed(int x, int y) { return static_cast<uint16_t>(1 + (x * 31 + y * 1237) % 65534); }
// The source pixel's own coordinates, for sheets under 256 x 256.
uint16_t Coordinates(int x, int y) { return static_cast<uint16_t>(1 + (x << 8) + y); }

// Frames count from 0, left to right and then down, starting at (sourceX, sourceY).
// SheetRegionOffset has frame 3 with two per row, so column 1 of row 1: 5 + 20 = 25 across and 50
// + 10 = 60 down.
struct OneToOneCase {
    const char* name;
    int x, y, frameWidth, frameHeight, sourceX, sourceY, frame, framesPerRow;
    int sheetWidth, sheetHeight;
    int expectedLeft, expectedTop;  // source rectangle the frame comes from
};
void PrintTo(const OneToOneCase& c, std::ostream* out) { *out << c.name; }

class OneToOneBlitTest : public CreatedPainterTest,
                         public ::testing::WithParamInterface<OneToOneCase> {};

TEST_P(OneToOneBlitTest, DrawsTheFrameClippedToTheScreen) {
    const OneToOneCase c = GetParam();
    platform::Surface* sheet = MakeSheet(c.sheetWidth, c.sheetHeight, Hashed);
    ASSERT_NE(sheet, nullptr);
    FillBackBuffer(Background);
    // Passing the frame size as the destination size asks for no scaling. The result must be 1
    // even when the frame lies wholly off the screen.
    EXPECT_EQ(painter.Blit(sheet, c.x, c.y, c.frameWidth, c.frameHeight, c.frameWidth,
                           c.frameHeight, c.sourceX, c.sourceY, c.frame, c.framesPerRow),
              1);

    // One lock serves the whole comparison; BackPixel would lock and unlock for each of the 480000
    // pixels.
    ASSERT_EQ(painter.LockBackBuffer(), 1);
    int wrong = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            const bool inside =
                x >= c.x && x < c.x + c.frameWidth && y >= c.y && y < c.y + c.frameHeight;
            // Clipping on the left or top must skip source pixels as well, not move the picture.
            // With x = -50, screen column 0 has to show column 50 of the frame.
            const uint16_t expected =
                inside ? Hashed(c.expectedLeft + x - c.x, c.expectedTop + y - c.y) : Background;
            // Rows are pitchPixels apart, which need not be 800. All wrong pixels are counted, but
            // only the first five are reported, to keep the output readable.
            if (painter.lockedPixels[y * painter.pitchPixels + x] != expected && wrong++ < 5)
                ADD_FAILURE() << "pixel " << x << ", " << y;
        }
    }
    painter.UnlockBackBuffer();
    EXPECT_EQ(wrong, 0);
}

// The last three cases touch the screen only from outside: at x = 800, at y = 600, and ending at x
// = 0. No pixel of them is visible, so the whole back buffer must keep its background.
INSTANTIATE_TEST_SUITE_P(
    Examples, OneToOneBlitTest,
    ::testing::Values(
        OneToOneCase{"TitlePicture", 80, 168, 640, 263, 0, 0, 0, 1, 640, 263, 0, 0},
        OneToOneCase{"ShipFrameFour", 10, 20, 100, 42, 0, 0, 4, 3, 300, 84, 100, 42},
        OneToOneCase{"FrameCountWrapsToNextRow", 10, 20, 100, 42, 0, 0, 3, 3, 300, 84, 0, 42},
        OneToOneCase{"SheetRegionOffset", 300, 300, 20, 10, 5, 50, 3, 2, 60, 90, 25, 60},
        OneToOneCase{"HalfOffTheLeft", -50, 10, 100, 42, 0, 0, 0, 3, 300, 84, 0, 0},
        OneToOneCase{"PartlyOffTheTop", 30, -21, 100, 42, 0, 0, 1, 3, 300, 84, 100, 0},
        OneToOneCase{"PartlyOffTheBottomRight", 750, 580, 100, 42, 0, 0, 2, 3, 300, 84, 200, 0},
        OneToOneCase{"AtTheRightEdge", 800, 10, 100, 42, 0, 0, 0, 3, 300, 84, 0, 0},
        OneToOneCase{"AtTheBottomEdge", 10, 600, 100, 42, 0, 0, 0, 3, 300, 84, 0, 0},
        OneToOneCase{"EndsAtTheLeftEdge", -100, 10, 100, 42, 0, 0, 0, 3, 300, 84, 0, 0}),
    [](const auto& instance) { return std::string(instance.param.name); });

// As OneToOneCase, with a destination size of its own. Frames are still counted in source size:
// frame 36 with ten per row of 15 x 15 cells starts at (6 * 15, 3 * 15) = (90, 45).
struct StretchCase {
    const char* name;
    int x, y, frameWidth, frameHeight, destWidth, destHeight, sourceX, sourceY, frame, framesPerRow;
    int sheetWidth, sheetHeight;
    int expectedLeft, expectedTop;
};
void PrintTo(const StretchCase& c, std::ostream* out) { *out << c.name; }

class StretchBlitTest : public CreatedPainterTest,
                        public ::testing::WithParamInterface<StretchCase> {};

// Nearest neighbour: each drawn pixel comes from the source pixel under it,
// the offset into the frame scaled down by integer division.
TEST_P(StretchBlitTest, ScalesTheFrameToTheDestination) {
    const StretchCase c = GetParam();
    platform::Surface* sheet = MakeSheet(c.sheetWidth, c.sheetHeight, Coordinates);
    ASSERT_NE(sheet, nullptr);
    FillBackBuffer(Background);
    painter.Blit(sheet, c.x, c.y, c.frameWidth, c.frameHeight, c.destWidth, c.destHeight, c.sourceX,
                 c.sourceY, c.frame, c.framesPerRow);

    ASSERT_EQ(painter.LockBackBuffer(), 1);
    int wrong = 0;
    // A margin of two pixels is checked for background on every side. The reads are not clipped,
    // so a case must lie at least two pixels inside the screen.
    for (int y = c.y - 2; y < c.y + c.destHeight + 2; ++y) {
        for (int x = c.x - 2; x < c.x + c.destWidth + 2; ++x) {
            const uint16_t pixel = painter.lockedPixels[y * painter.pitchPixels + x];
            const bool inside =
                x >= c.x && x < c.x + c.destWidth && y >= c.y && y < c.y + c.destHeight;
            bool right = pixel == Background;
            if (inside) {
                // Takes off the 1 that Coordinates adds, then splits the value into column and
                // row.
                const int sourceX = (pixel - 1) >> 8, sourceY = (pixel - 1) & 0xFF;
                // Multiplying before dividing matters, as 15 / 16 alone would be 0. From 15 to 16
                // pixels, offsets 0 and 1 both give column 0 and offset 15 gives 14; from 25 to
                // 20, offset 3 gives 3 and offset 4 gives 5, so column 4 is left out.
                const int wantX = c.expectedLeft + (x - c.x) * c.frameWidth / c.destWidth;
                const int wantY = c.expectedTop + (y - c.y) * c.frameHeight / c.destHeight;
                right = sourceX == wantX && sourceY == wantY;
            }
            if (!right && wrong++ < 5)
                ADD_FAILURE() << "pixel " << x << ", " << y << " = " << pixel;
        }
    }
    EXPECT_EQ(painter.lockedPixels[c.y * painter.pitchPixels + c.x],
              Coordinates(c.expectedLeft, c.expectedTop));
    painter.UnlockBackBuffer();
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Examples, StretchBlitTest,
                         ::testing::Values(StretchCase{"GlyphDrawnLarger", 200, 300, 15, 15, 16, 16,
                                                       0, 0, 36, 10, 150, 120, 90, 45},
                                           StretchCase{"StatusIconShrunk", 400, 550, 25, 25, 20, 20,
                                                       0, 100, 0, 1, 25, 125, 0, 100},
                                           StretchCase{"DoubledSize", 50, 60, 10, 8, 20, 16, 0, 0,
                                                       1, 2, 20, 8, 10, 0}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(CreatedPainterTest, StretchedBlitKeepsTheColourKey) {
    // A 2 x 2 frame whose top-right pixel is the key, drawn twice its size.
    platform::Surface* sheet = MakeSheet(2, 2, [](int x, int y) -> uint16_t {
        // 0 is the key MakeSheet sets; the other three pixels get 0x100, 0x102 and 0x103, which
        // are all different.
        return x == 1 && y == 0 ? 0 : static_cast<uint16_t>(0x100 + x + 2 * y);
    });
    ASSERT_NE(sheet, nullptr);
    FillBackBuffer(Background);
    painter.Blit(sheet, 100, 100, 2, 2, 4, 4, 0, 0, 0, 1);
    // Each source pixel becomes a 2 x 2 block, and the block of the key pixel leaves the
    // background showing.
    const uint16_t expected[4][4] = {{0x100, 0x100, Background, Background},
                                     {0x100, 0x100, Background, Background},
                                     {0x102, 0x102, 0x103, 0x103},
                                     {0x102, 0x102, 0x103, 0x103}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(BackPixel(100 + x, 100 + y), expected[y][x]) << x << ", " << y;
    // The first pixels to the right of and below the 4 x 4 area must be untouched.
    EXPECT_EQ(BackPixel(104, 100), Background);
    EXPECT_EQ(BackPixel(100, 104), Background);
}

TEST_F(CreatedPainterTest, BlitOfAMissingPictureDrawsNothing) {
    FillBackBuffer(Background);
    // Having no sheet counts as success, not as an error: the result is 1 and the screen stays as
    // it was.
    EXPECT_EQ(painter.Blit(nullptr, 0, 0, 10, 10, 10, 10, 0, 0, 0, 1), 1);
    EXPECT_EQ(BackPixel(0, 0), Background);
}

}  // namespace
