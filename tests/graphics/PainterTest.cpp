/*
 * Runs Painter against the headless platform layer, from creation to the flip of a filled frame.
 * The first tests start from a reset platform and a fresh window, call Create themselves and
 * compare its PM_ code with the public fields it leaves. Failures are armed through the platform's
 * fault switch just before the call under test, so a test picks the step that breaks. The later
 * tests go through CreatePainter, which takes the 565 or 555 choice, and then look at lookup
 * tables and back-buffer pixels. Create and Destroy answer with PM_ codes, while the drawing and
 * locking calls answer 1 for success.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "GraphicsTestSupport.h"
#include "platform/Faults.h"
#include "platform/Host.h"

namespace {

// Height comes first, then width, then bits per pixel: Create with this mode gives GetWidth() 800
// and GetHeight() 600. The mode literals further down follow the same order.
constexpr DisplayMode gameMode = {600, 800, 16};

// Starts each test from a reset platform. The reset comes before the window is made, so the handle
// belongs to the state the test then runs in. Create is left to the tests, because many of them
// need it to fail.
class PainterCreateTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::host::ResetHeadless();
        window = MakeTestWindow();
        // A fatal failure here makes GoogleTest skip the test body, so no test runs with a null
        // window by accident.
        ASSERT_NE(window, nullptr);
    }
    platform::WindowHandle window = nullptr;
};

// One failing step: the platform call to break, the code Create must return for it, and what
// IsCreated() must say afterwards. The last field is separate from the code because an error code
// does not always mean that the Painter is uncreated.
struct CreateFault {
    platform::Op op;
    int expected;
    bool createdAfter;
};

class PainterCreateFaultTest : public PainterCreateTest,
                               public ::testing::WithParamInterface<CreateFault> {};

TEST_P(PainterCreateFaultTest, EachFailingStepGivesItsCode) {
    const CreateFault fault = GetParam();
    Painter painter;
    // Armed after SetUp has made the window, so the failure is met inside Create. With
    // Op::CreatePalette, for example, the steps before it succeed and Create returns
    // PM_SetPaletteFail.
    platform::FailNext(fault.op, platform::ErrGeneric);
    EXPECT_EQ(painter.Create(window, gameMode, nullptr), fault.expected);
    EXPECT_EQ(painter.IsCreated(), fault.createdAfter);
}

// The steps in the order Create takes them. The clipper is attached before the
// final lock, so a failed lock leaves the Painter created.
INSTANTIATE_TEST_SUITE_P(
    Steps, PainterCreateFaultTest,
    ::testing::Values(CreateFault{platform::Op::CreateDisplay, PM_CreateDDrawFail, false},
                      CreateFault{platform::Op::SetDisplayCooperativeLevel, PM_CooperativeLevelFail,
                                  false},
                      CreateFault{platform::Op::SetDisplayMode, PM_DisplayModeFail, false},
                      CreateFault{platform::Op::CreatePrimarySurface, PM_PrimarySurfaceFail, false},
                      CreateFault{platform::Op::GetAttachedSurface, PM_AttachedSurfaceFail, false},
                      CreateFault{platform::Op::CreatePalette, PM_SetPaletteFail, false},
                      CreateFault{platform::Op::GetPixelFormat, PM_PixelFormatFail, false},
                      CreateFault{platform::Op::CreateClipper, PM_ClipperFail, false},
                      CreateFault{platform::Op::SetClipList, PM_ClipperFail, false},
                      CreateFault{platform::Op::SetClipper, PM_ClipperFail, false},
                      CreateFault{platform::Op::LockSurface, PM_LockFail, true}));

TEST_F(PainterCreateTest, SucceedsAndFillsTheFields) {
    Painter painter;
    ASSERT_EQ(painter.Create(window, gameMode, "data\\bPalette.bmp"), PM_Ok);
    EXPECT_TRUE(painter.IsCreated());
    EXPECT_EQ(painter.GetWidth(), 800);
    EXPECT_EQ(painter.GetHeight(), 600);
    EXPECT_EQ(painter.bitDepth, 16);
    EXPECT_EQ(painter.window, window);
    EXPECT_NE(painter.GetBackBuffer(), nullptr);
    EXPECT_NE(painter.palette, nullptr);  // a missing palette file is no error
    ASSERT_NE(painter.rowOffsets, nullptr);
    EXPECT_GE(painter.pitchPixels, 800);
    // Row offsets count pixels, not bytes, and are stored as floats: entry y is y * pitchPixels.
    // With a pitch of 800 the last one is 599 * 800 = 479200, far below 2^24, so the float is
    // exact and can be compared with EXPECT_EQ. The pitch may exceed the width, hence the product
    // uses pitchPixels.
    EXPECT_EQ(painter.rowOffsets[0], 0.0f);
    EXPECT_EQ(painter.rowOffsets[599], static_cast<float>(599 * painter.pitchPixels));
}

// A null window passes the display creation and is turned down by the step after it, so the code
// is the cooperative level's and not one for a bad argument.
TEST_F(PainterCreateTest, NullWindowFailsAtTheCooperativeLevel) {
    Painter painter;
    EXPECT_EQ(painter.Create(nullptr, gameMode, nullptr), PM_CooperativeLevelFail);
}

TEST_F(PainterCreateTest, SecondCreateIsRefusedAndChangesNothing) {
    Painter painter;
    ASSERT_EQ(painter.Create(window, gameMode, nullptr), PM_Ok);
    platform::Surface* backBuffer = painter.GetBackBuffer();
    // The second call gets a different window, size and depth, each acceptable by itself. The
    // refusal can then come only from the Painter being created already, and any field overwritten
    // before that check would show below.
    const platform::WindowHandle other = MakeTestWindow();
    EXPECT_EQ(painter.Create(other, {480, 640, 32}, nullptr), PM_AlreadyCreated);
    EXPECT_EQ(painter.window, window);
    EXPECT_EQ(painter.GetWidth(), 800);
    EXPECT_EQ(painter.bitDepth, 16);
    EXPECT_EQ(painter.GetBackBuffer(), backBuffer);
}

// A mode in height, width, depth order, with separate verdicts for resolution and depth, since the
// two are refused with different codes.
struct ModeCase {
    DisplayMode mode;
    bool resolutionAccepted;
    bool depthAccepted;
};

class PainterModeTest : public PainterCreateTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(PainterModeTest, ResolutionAndDepthTests) {
    const ModeCase mode = GetParam();
    Painter painter;
    const int result = painter.Create(window, mode.mode, nullptr);
    // A refused resolution must give its own code. An accepted mode must merely avoid both refusal
    // codes, so this test does not demand PM_Ok. For example {600, 800, 24} passes on size and
    // must end in PM_WrongBitDepth.
    if (!mode.resolutionAccepted) {
        EXPECT_EQ(result, PM_WrongResolution);
    } else if (!mode.depthAccepted) {
        EXPECT_EQ(result, PM_WrongBitDepth);
    } else {
        EXPECT_NE(result, PM_WrongResolution);
        EXPECT_NE(result, PM_WrongBitDepth);
    }
}

// Either a known width or a known height passes: the pair is not tested as a pair.
INSTANTIATE_TEST_SUITE_P(
    Modes, PainterModeTest,
    ::testing::Values(ModeCase{{123, 800, 16}, true, true}, ModeCase{{480, 700, 16}, true, true},
                      ModeCase{{500, 700, 16}, false, true}, ModeCase{{768, 1024, 16}, true, true},
                      ModeCase{{600, 800, 24}, true, false}, ModeCase{{600, 800, 8}, true, false},
                      ModeCase{{600, 800, 32}, true, true}, ModeCase{{100, 320, 16}, true, true},
                      ModeCase{{100, 640, 16}, true, true}, ModeCase{{240, 100, 16}, true, true},
                      ModeCase{{600, 100, 16}, true, true}, ModeCase{{100, 639, 16}, false, true}));

// Destroy returns PM_NotCreated before a Create and again after a first Destroy, so a repeated
// call does no harm. In between it must reset size, window and surfaces, which lets the same
// object be created anew.
TEST_F(PainterCreateTest, DestroyOnlyUndoesACreate) {
    Painter painter;
    EXPECT_EQ(painter.Destroy(), PM_NotCreated);
    ASSERT_EQ(painter.Create(window, gameMode, nullptr), PM_Ok);
    EXPECT_EQ(painter.Destroy(), PM_Ok);
    EXPECT_FALSE(painter.IsCreated());
    EXPECT_EQ(painter.GetWidth(), 0);
    EXPECT_EQ(painter.GetHeight(), 0);
    EXPECT_EQ(painter.window, nullptr);
    EXPECT_EQ(painter.GetBackBuffer(), nullptr);
    EXPECT_EQ(painter.directDraw, nullptr);
    EXPECT_EQ(painter.Destroy(), PM_NotCreated);
    // And it can be created again.
    EXPECT_EQ(painter.Create(window, gameMode, nullptr), PM_Ok);
}

TEST_F(PainterCreateTest, DestroyAfterAFailedCreateKeepsTheObjectsForTheDestructor) {
    Painter painter;
    // The clipper comes late in Create, so the display object already exists when this fails.
    // Destroy then refuses because the Painter never counted as created, and directDraw stays set.
    platform::FailNext(platform::Op::CreateClipper, platform::ErrGeneric);
    ASSERT_EQ(painter.Create(window, gameMode, nullptr), PM_ClipperFail);
    EXPECT_EQ(painter.Destroy(), PM_NotCreated);
    EXPECT_NE(painter.directDraw, nullptr);
    // A later attempt starts over and succeeds.
    EXPECT_EQ(painter.Create(window, gameMode, nullptr), PM_Ok);
}

TEST_F(PainterCreateTest, AnUncreatedPainterDrawsNothingAndReportsFailure) {
    // The shell may still call these after a failed start-up.
    Painter painter;
    platform::FailNext(platform::Op::CreateDisplay, platform::ErrGeneric);
    ASSERT_EQ(painter.Create(window, gameMode, nullptr), PM_CreateDDrawFail);
    const platform::Rect screen = {0, 0, 800, 600};
    // These calls promise 1 on success, and their failure values differ, so the test only excludes
    // 1 here. The locking calls below are held to exactly 0.
    EXPECT_NE(painter.FillRect(&screen, 0, 0, 0), 1);
    EXPECT_NE(painter.Flip(), 1);
    EXPECT_NE(painter.Blit(nullptr, 0, 0, 10, 10, 10, 10, 0, 0, 0, 1), 1);
    EXPECT_EQ(painter.LockBackBuffer(), 0);
    EXPECT_EQ(painter.UnlockBackBuffer(), 0);
    EXPECT_EQ(painter.LoadBitmapSurface("missing.bmp", 0, 0, 0), nullptr);
    // Starts at a value no failed lock should leave, so the 0 below proves that LockSurface writes
    // the pitch even when it returns null.
    int pitch = 99;
    EXPECT_EQ(painter.LockSurface(painter.GetBackBuffer(), &pitch), nullptr);
    EXPECT_EQ(pitch, 0);
    const std::string shot = TestFolder() + "/uncreated.bmp";
    EXPECT_EQ(painter.SaveScreenshot(shot.c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(shot));
}

TEST_F(PainterCreateTest, SineAndCosineUseTheGamesPi) {
    Painter painter;
    ASSERT_EQ(painter.Create(window, gameMode, nullptr), PM_Ok);
    // The tables are indexed in whole degrees. Entry 0 is exact whatever value of pi is used, so
    // it is compared without a tolerance.
    EXPECT_EQ(painter.cosTable[0], 1.0);
    EXPECT_EQ(painter.sinTable[0], 0.0);
    // At a peak of the curve an angle error counts only by its square: about 2e-10 at 90 degrees
    // changes the sine by some 2e-20, which a double near 1 cannot show. The tight 1e-15 therefore
    // holds despite the rounded pi.
    EXPECT_NEAR(painter.sinTable[90], 1.0, 1e-15);
    EXPECT_NEAR(painter.cosTable[180], -1.0, 1e-15);
    // 3.141592654 lies 4.1e-10 above pi, which shows at 180 degrees.
    EXPECT_NEAR(painter.sinTable[180], -4.10207e-10, 1e-14);
    // Here the rounded pi does matter a little: the angle is off by about 7e-11, the sine by about
    // 6e-11, so the tolerance is wider.
    EXPECT_NEAR(painter.sinTable[30], 0.5, 1e-9);
}

// Expected table entries for full (255) and half (128) intensity in one pixel format. The half
// value shows how a channel is scaled, which the full value alone would not.
struct ColorTableCase {
    bool use555;
    int red255, red128, green255, green128, blue255, blue128;
};

class ColorTableTest : public CreatedPainterTest,
                       public ::testing::WithParamInterface<ColorTableCase> {
protected:
    // The painter is made per case, because the tables depend on the pixel format that Create
    // finds.
    void SetUp() override { CreatePainter(GetParam().use555); }
};

TEST_P(ColorTableTest, TablesFollowTheMasks) {
    const ColorTableCase expected = GetParam();
    EXPECT_EQ(painter.redTable[255], expected.red255);
    // Half intensity rounds down: 128 * 31 / 255 is 15.6 and becomes 15, and 15 << 11 is 0x7800.
    // Dropping the low three bits instead would give 16 and 0x8000. Six-bit green gives 128 * 63 /
    // 255 = 31.6, so 31 << 5 = 0x03E0.
    EXPECT_EQ(painter.redTable[128], expected.red128);
    EXPECT_EQ(painter.greenTable[255], expected.green255);
    EXPECT_EQ(painter.greenTable[128], expected.green128);
    EXPECT_EQ(painter.blueTable[255], expected.blue255);
    EXPECT_EQ(painter.blueTable[128], expected.blue128);
    // No entry may have bits outside its channel's mask, otherwise combining the three tables into
    // one pixel would tint a neighbouring channel.
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(painter.redTable[i] & ~painter.pixelFormat.redMask, 0) << i;
        EXPECT_EQ(painter.greenTable[i] & ~painter.pixelFormat.greenMask, 0) << i;
        EXPECT_EQ(painter.blueTable[i] & ~painter.pixelFormat.blueMask, 0) << i;
    }
    EXPECT_EQ(painter.redTable[0] | painter.greenTable[0] | painter.blueTable[0], 0);
    // The three tables lie in one block in the order red, green, blue, 256 entries apart.
    EXPECT_EQ(painter.greenTable, painter.redTable + 256);
    EXPECT_EQ(painter.blueTable, painter.redTable + 512);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ColorTableTest,
    ::testing::Values(ColorTableCase{false, 0xF800, 0x7800, 0x07E0, 0x03E0, 0x1F, 0x0F},
                      ColorTableCase{true, 0x7C00, 0x3C00, 0x03E0, 0x01E0, 0x1F, 0x0F}));

class FillTest : public CreatedPainterTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override { CreatePainter(GetParam()); }
};

TEST_P(FillTest, FillValueIsRawAndBlackClearsEverything) {
    // r, g, b form the raw pixel value; they are not converted to the format.
    const platform::Rect part = {10, 20, 30, 40};
    // The r argument lands in the low byte and g in the high one: 0x34 | 0x12 << 8 = 0x1234. Right
    // and bottom are exclusive, so the rectangle covers x 10 to 29 and y 20 to 39, and the checks
    // below sit on both sides of those edges.
    ASSERT_EQ(painter.FillRect(&part, 0x34, 0x12, 0), 1);
    EXPECT_EQ(BackPixel(10, 20), 0x1234);
    EXPECT_EQ(BackPixel(29, 39), 0x1234);
    EXPECT_NE(BackPixel(30, 39), 0x1234);
    EXPECT_NE(BackPixel(9, 20), 0x1234);

    // White first, so that a pixel missed by the black fill is counted.
    FillBackBuffer(0xFFFF);
    const platform::Rect screen = {0, 0, 800, 600};
    ASSERT_EQ(painter.FillRect(&screen, 0, 0, 0), 1);
    ASSERT_EQ(painter.LockBackBuffer(), 1);
    // Counting gives one result for 480000 pixels instead of one expectation each. The row start
    // uses pitchPixels, as rows may be longer than the 800 visible pixels.
    int nonBlack = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            nonBlack += painter.lockedPixels[y * painter.pitchPixels + x] != 0;
    painter.UnlockBackBuffer();
    EXPECT_EQ(nonBlack, 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, FillTest, ::testing::Values(false, true));

// Reads the primary surface, not the back buffer, so the value must really have arrived on the
// shown side of the flip.
TEST_F(CreatedPainterTest, FlipShowsTheBackBuffer) {
    FillBackBuffer(0x4321);
    EXPECT_EQ(painter.Flip(), 1);
    EXPECT_EQ(ReadPixel(painter.primary, 400, 300), 0x4321);
}

}  // namespace
