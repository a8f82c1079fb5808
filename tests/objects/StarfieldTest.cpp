/*
 * Checks how a Starfield places its stars, moves them left and draws them as single pixels. A
 * star's index decides its layer: 1 to 399 far, 401 to 599 middle, 601 to 699 near, each with its
 * own speed, grey and share of the camera. Reseed replays the random numbers the code drew. The
 * movement and drawing tests darken the sky first, so that only the stars they place can wrap or
 * light a pixel.
 */
#include <gtest/gtest.h>

#include "DrawingFixture.h"
#include "core/Random.h"
#include "game/GameState.h"
#include "objects/Starfield.h"
#include "platform/Host.h"
#include "shell/AllObjects.h"

namespace {

// Every star far above the screen, where neither Update's wrap nor Draw reaches.
void DarkSky(Starfield& field) {
    for (Starfield::Star& star : field.stars) star = {400, -10000};
}

TEST(Starfield, ConstructionScattersTheStarsFromTheClock) {
    platform::host::ResetHeadless();
    platform::host::SetTime(4321);
    Starfield field;
    // The constructor seeds from the host time, so the same seed replays its draws: x before y for
    // one star after another, starting at star 1. Swapping the two draws would change the
    // positions.
    Reseed(4321);
    for (int i = 1; i < Starfield::StarCount; ++i) {
        const int x = Rand() % 800;
        const int y = Rand() % 1500 - 200;
        ASSERT_EQ(field.stars[i].x, x) << i;
        ASSERT_EQ(field.stars[i].y, y) << i;
    }
}

struct WrapCase {
    const char* name;
    int star;
    int x;
    int nextX;
    bool wraps;
};

class StarWraps : public testing::TestWithParam<WrapCase> {};

TEST_P(StarWraps, MoveOnOrReEnterOnTheRight) {
    const WrapCase& c = GetParam();
    Starfield field;
    DarkSky(field);
    field.stars[c.star] = {c.x, 300};
    // Only the star under test can wrap, so a new y is the first number drawn after this seed; the
    // second Reseed below replays it.
    Reseed(99);
    field.Update();
    EXPECT_EQ(field.stars[c.star].x, c.nextX);
    Reseed(99);
    EXPECT_EQ(field.stars[c.star].y, c.wraps ? Rand() % 1500 - 200 : 300);
}

// A step is 5 for far, 7 for middle and 20 for near stars: a far star at 2 goes to -3, while one
// at 1 re-enters at 800. The near star comes back at 799.
INSTANTIATE_TEST_SUITE_P(Starfield, StarWraps,
                         testing::Values(WrapCase{"FarMoves", 1, 2, -3, false},
                                         WrapCase{"FarWraps", 399, 1, 800, true},
                                         WrapCase{"FarWrapsBelowZero", 200, -3, 800, true},
                                         WrapCase{"MiddleMoves", 401, 3, -4, false},
                                         WrapCase{"MiddleWraps", 599, 2, 800, true},
                                         WrapCase{"NearMoves", 601, 4, -16, false},
                                         WrapCase{"NearWraps", 699, 3, 799, true}),
                         [](const testing::TestParamInfo<WrapCase>& instance) {
                             return instance.param.name;
                         });

TEST(Starfield, StarsOutsideTheLayersNeverMove) {
    Starfield field;
    DarkSky(field);
    // At x = 1 a star of any layer would wrap at the first Update, so one that belonged to a layer
    // would show at once.
    field.stars[0] = {1, 5};
    field.stars[400] = {1, 5};
    field.stars[600] = {1, 5};
    for (int i = 0; i < 10; ++i) field.Update();
    for (int i : {0, 400, 600}) {
        EXPECT_EQ(field.stars[i].x, 1) << i;
        EXPECT_EQ(field.stars[i].y, 5) << i;
    }
}

// A grey level as the Painter's colour tables write it.
uint16_t Grey(int level) {
    return static_cast<uint16_t>(painter.redTable[level] | painter.greenTable[level] |
                                 painter.blueTable[level]);
}

using StarDrawing = DrawingTest;

TEST_F(StarDrawing, LayersShiftByTheirShareOfTheCamera) {
    // The shifts fit a camera halved first in whole numbers: 5 gives 2, and 4/3, 3/2 and 2 times
    // that are 2, 3 and 4. For -150 the half is -75, and the middle layer's -112.5 is cut towards
    // zero to -112.
    const struct {
        int camera;
        int far, middle, near;  // rows added to y = 300
    } cases[] = {{-150, -100, -112, -150}, {5, 2, 3, 4}, {200, 133, 150, 200}};
    const platform::Rect wholeScreen = {0, 0, 800, 600};
    for (const auto& c : cases) {
        painter.FillRect(&wholeScreen, 0, 0, 0);
        DarkSky(starfield);
        starfield.stars[10] = {100, 300};
        starfield.stars[500] = {200, 300};
        starfield.stars[650] = {300, 300};
        starfield.Draw(0, 0, c.camera, 0);
        EXPECT_EQ(BackPixel(100, 300 + c.far), Grey(120)) << "camera " << c.camera;
        EXPECT_EQ(BackPixel(200, 300 + c.middle), Grey(180)) << "camera " << c.camera;
        EXPECT_EQ(BackPixel(300, 300 + c.near), Grey(255)) << "camera " << c.camera;
        EXPECT_EQ(LitPixels(), 3) << "camera " << c.camera;
    }
}

TEST_F(StarDrawing, ShakeMovesEveryLayer) {
    DarkSky(starfield);
    starfield.stars[10] = {100, 300};
    starfield.Draw(4, -2, 0, 0);
    EXPECT_EQ(BackPixel(104, 298), Grey(120));
    EXPECT_EQ(LitPixels(), 1);
}

// Play covers the top rows with its status bar: stars there are left out.
TEST_F(StarDrawing, StarsAboveTheFirstRowAreLeftOut) {
    DarkSky(starfield);
    starfield.stars[10] = {100, 79};
    starfield.stars[11] = {110, 80};
    starfield.Draw(0, 0, 0, 80);
    EXPECT_EQ(BackPixel(110, 80), Grey(120));
    EXPECT_EQ(LitPixels(), 1);
}

// Drawn unchecked, x = 800 would land on the next row and x = -1 on the one
// before; rows -1 and 600 lie outside the buffer altogether.
TEST_F(StarDrawing, NothingIsWrittenOffScreen) {
    DarkSky(starfield);
    starfield.stars[1] = {800, 100};
    starfield.stars[2] = {-1, 100};
    starfield.stars[3] = {-3, 100};
    starfield.stars[4] = {100, 600};
    starfield.stars[5] = {100, -1};
    starfield.stars[601] = {100, 600};
    starfield.stars[602] = {799, 599};
    starfield.stars[6] = {0, 0};
    starfield.stars[400] = {100, 100};  // no layer: never drawn
    starfield.stars[600] = {200, 100};
    starfield.Draw(0, 0, 0, 0);
    // Stars 602 and 6, in two opposite corners of the screen, are the ones that light a pixel.
    EXPECT_EQ(LitPixels(), 2);
    EXPECT_EQ(BackPixel(799, 599), Grey(255));
    EXPECT_EQ(BackPixel(0, 0), Grey(120));  // the first row and column are on screen
}

}  // namespace
