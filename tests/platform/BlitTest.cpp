/*
 * Checks Blt on a 16-bit back buffer, and at 32 bits too, by copying sheets with known pixels and
 * reading the result back. The first group pins single rules: clipping, stretching, the colour
 * key, fills and refused rectangles. The second works out the expected screen with ReferenceBlit,
 * a plain loop over pixels, and compares the whole back buffer with it for random rectangles.
 * Surfaces made with MakeSurface have to be released by the code that uses them.
 */
#include <random>
#include <vector>

#include "PlatformTestSupport.h"

using namespace platform;
using platformtest::DisplayTest;
using platformtest::Paint;
using platformtest::PixelAt;

namespace {

// No sheet made by Sheet holds this value: the tallest, 25 x 125, ends at Where(24, 124) = 1 + 24
// + 37200 = 37225, below 48879. A pixel equal to it was therefore not drawn.
constexpr uint16_t Background = 0xBEEF;

// A sheet whose every pixel tells where it came from.
uint16_t Where(int x, int y) { return static_cast<uint16_t>(1 + x + 300 * y); }

class Blit : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        Paint(back, [](int, int) { return Background; });
    }

    // The caller has to Release the sheet. At the sizes used here its pixels are never 0, so a key
    // of 0 hides none of them.
    Surface* Sheet(int width, int height) {
        Surface* sheet = MakeSurface(width, height);
        Paint(sheet, Where);
        return sheet;
    }
};

TEST_F(Blit, CopiesTheChosenFrameOfASheet) {
    Surface* sheet = Sheet(300, 84);  // 3 x 2 frames of 100 x 42
    const Rect frame4{100, 42, 200, 84};
    const Rect dest{10, 20, 110, 62};
    ASSERT_EQ(back->Blt(&dest, sheet, &frame4, DDBLT_KEYSRC, 0), Ok);
    EXPECT_EQ(PixelAt(back, 10, 20), Where(100, 42));
    EXPECT_EQ(PixelAt(back, 109, 61), Where(199, 83));
    EXPECT_EQ(PixelAt(back, 9, 20), Background);
    EXPECT_EQ(PixelAt(back, 110, 61), Background);
    EXPECT_EQ(PixelAt(back, 109, 62), Background);
    sheet->Release();
}

TEST_F(Blit, HalfOffTheLeftEdgeShowsTheRightHalf) {
    Surface* sheet = Sheet(100, 42);
    // Clipping 50 columns off the destination has to skip 50 in the source as well: screen column
    // 0 shows sheet column 50, not 0.
    const Rect dest{-50, 10, 50, 52};
    ASSERT_EQ(back->Blt(&dest, sheet, nullptr, DDBLT_KEYSRC, 0), Ok);
    EXPECT_EQ(PixelAt(back, 0, 10), Where(50, 0));
    EXPECT_EQ(PixelAt(back, 49, 51), Where(99, 41));
    EXPECT_EQ(PixelAt(back, 50, 10), Background);
    sheet->Release();
}

TEST_F(Blit, WhollyOffScreenDrawsNothing) {
    Surface* sheet = Sheet(100, 42);
    // The first four just touch an edge: with exclusive right and bottom sides, a rectangle
    // starting at 800 or ending at 0 covers no pixel. Such a blit still counts as a success.
    const Rect offScreen[] = {{800, 0, 900, 42},
                              {0, 600, 100, 642},
                              {-100, 0, 0, 42},
                              {0, -42, 100, 0},
                              {-300, -300, -200, -258}};
    for (const Rect& dest : offScreen)
        EXPECT_EQ(back->Blt(&dest, sheet, nullptr, DDBLT_KEYSRC, 0), Ok);
    SurfaceDesc desc;
    ASSERT_EQ(back->Lock(&desc, DDLOCK_WAIT), Ok);
    int changed = 0;
    // The pitch is in bytes and can exceed the width of a row, so the row is found through a byte
    // pointer before the cast to pixels.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            changed += reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(desc.pixels) +
                                                   y * desc.pitch)[x] != Background;
    back->Unlock();
    EXPECT_EQ(changed, 0);
    sheet->Release();
}

TEST_F(Blit, DoubledSizeDoublesEveryPixelAndKeepsTheKey) {
    Surface* sheet = MakeSurface(3, 2);
    Paint(sheet,
          [](int x, int y) { return static_cast<uint16_t>(x == 1 && y == 0 ? 0 : Where(x, y)); });
    // The one pixel of value 0 becomes a 2 x 2 hole, at columns 2 and 3 of the first two rows
    // drawn.
    sheet->SetColorKey(0, 0);
    const Rect dest{100, 100, 106, 104};
    ASSERT_EQ(back->Blt(&dest, sheet, nullptr, DDBLT_KEYSRC, 0), Ok);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            const uint16_t expected = (x / 2 == 1 && y / 2 == 0) ? Background : Where(x / 2, y / 2);
            EXPECT_EQ(PixelAt(back, 100 + x, 100 + y), expected) << x << "," << y;
        }
    sheet->Release();
}

TEST_F(Blit, ShrinkingTwentyFiveToTwentyDropsEveryFifthLine) {
    Surface* sheet = Sheet(25, 125);
    const Rect icon{0, 100, 25, 125};
    const Rect dest{0, 0, 20, 20};
    ASSERT_EQ(back->Blt(&dest, sheet, &icon, DDBLT_KEYSRC, 0), Ok);
    // Column x comes from x * 25 / 20 cut to a whole number: 3 gives 3, 4 gives 5 and 19 gives 23,
    // so 4, 9, 14, 19 and 24 are never read.
    const int kept[20] = {0, 1, 2, 3, 5, 6, 7, 8, 10, 11, 12, 13, 15, 16, 17, 18, 20, 21, 22, 23};
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(PixelAt(back, x, y), Where(kept[x], 100 + kept[y])) << x << "," << y;
    EXPECT_EQ(PixelAt(back, 20, 0), Background);
    sheet->Release();
}

TEST_F(Blit, OnlyTheKeyValueIsTransparent) {
    Surface* sheet = MakeSurface(3, 1);
    const uint16_t values[3] = {0x0000, 0x0007, 0x1234};
    Paint(sheet, [&](int x, int) { return values[x]; });
    const Rect dest{0, 0, 3, 1};
    struct Case {
        uint32_t low, high, flags;
        uint16_t expected[3];
    };
    const Case cases[] = {
        {7, 7, DDBLT_KEYSRC, {0x0000, Background, 0x1234}},      // key 7, 0, 0: black is drawn
        {0, 0, DDBLT_KEYSRC, {Background, 0x0007, 0x1234}},      // key 0, 0, 0: black is not
        {0, 7, DDBLT_KEYSRC, {Background, Background, 0x1234}},  // a key range
        {7, 7, 0, {0x0000, 0x0007, 0x1234}},                     // no key asked for
    };
    for (const Case& c : cases) {
        Paint(back, [](int, int) { return Background; });
        // The key is a range with both ends included, and it takes effect only when the blit asks
        // for it with DDBLT_KEYSRC.
        sheet->SetColorKey(c.low, c.high);
        ASSERT_EQ(back->Blt(&dest, sheet, nullptr, c.flags, 0), Ok);
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(PixelAt(back, x, 0), c.expected[x]) << c.low << " x " << x;
    }
    sheet->Release();
}

TEST_F(Blit, RefusesRectanglesOutsideTheSourceOrTheUnclippedTarget) {
    Surface* sheet = Sheet(10, 10);
    Surface* target = MakeSurface(20, 20);  // no clipper
    const Rect outsideSheet{5, 5, 11, 10};
    const Rect empty{3, 3, 3, 8};
    const Rect inTarget{0, 0, 10, 10};
    // The back buffer clips what lies off screen, but a surface without a clipper takes no
    // destination beyond its edges, here 25 on a side of 20.
    const Rect pastTarget{15, 15, 25, 25};
    EXPECT_EQ(target->Blt(&inTarget, sheet, &outsideSheet, 0, 0), ErrInvalidParams);
    EXPECT_EQ(target->Blt(&inTarget, sheet, &empty, 0, 0), ErrInvalidParams);
    EXPECT_EQ(target->Blt(&pastTarget, sheet, nullptr, 0, 0), ErrInvalidParams);
    EXPECT_EQ(target->Blt(&inTarget, nullptr, nullptr, 0, 0), ErrInvalidParams);
    EXPECT_EQ(target->Blt(&inTarget, sheet, nullptr, 0, 0), Ok);
    target->Release();
    sheet->Release();
}

TEST_F(Blit, ClipsToEveryRectangleOfTheClipList) {
    const Rect twoBands[] = {{0, 0, 800, 10}, {0, 20, 800, 30}};
    ASSERT_EQ(clipper->SetClipList(twoBands, 2), Ok);
    const Rect rows{0, 0, 4, 40};
    ASSERT_EQ(back->Blt(&rows, nullptr, nullptr, DDBLT_COLORFILL, 0x0101), Ok);
    EXPECT_EQ(PixelAt(back, 0, 9), 0x0101);
    EXPECT_EQ(PixelAt(back, 0, 10), Background);
    EXPECT_EQ(PixelAt(back, 0, 25), 0x0101);
    EXPECT_EQ(PixelAt(back, 0, 35), Background);
}

TEST_F(Blit, FillStoresTheRawValueInsideTheRectangleOnly) {
    const Rect area{10, 10, 20, 15};
    ASSERT_EQ(back->Blt(&area, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, 0x00563412), Ok);
    EXPECT_EQ(PixelAt(back, 10, 10), 0x3412);  // the low 16 bits, not a converted colour
    EXPECT_EQ(PixelAt(back, 19, 14), 0x3412);
    EXPECT_EQ(PixelAt(back, 20, 14), Background);
    EXPECT_EQ(PixelAt(back, 19, 15), Background);
    const Rect partlyOff{790, 590, 900, 700};
    ASSERT_EQ(back->Blt(&partlyOff, nullptr, nullptr, DDBLT_COLORFILL, 0), Ok);
    EXPECT_EQ(PixelAt(back, 799, 599), 0);
    ASSERT_EQ(back->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, 0x1111), Ok);
    EXPECT_EQ(PixelAt(back, 0, 0), 0x1111);
}

TEST_F(Blit, WithinOneSurfaceReadsTheSourceBeforeWriting) {
    Paint(back, Where);
    const Rect from{0, 0, 100, 1};
    const Rect to{1, 0, 101, 1};  // overlaps its own source
    // Copied in place from left to right, each pixel would read the one just written, and the
    // value 1 of pixel 0 would fill the whole row.
    ASSERT_EQ(back->Blt(&to, back, &from, 0, 0), Ok);
    for (int x = 1; x <= 100; ++x) ASSERT_EQ(PixelAt(back, x, 0), Where(x - 1, 0));
}

// Each destination pixel of a blit, one at a time: what the row loops must match.
template <typename Pixel>
void ReferenceBlit(std::vector<Pixel>& screen, int screenWidth, int screenHeight,
                   const std::vector<Pixel>& sheet, int sheetWidth, const Rect& dest,
                   const Rect& source, bool keyed, Pixel key) {
    // The source has to lie inside the sheet, as nothing here checks it. The loops are clipped to
    // the screen, but offsets are still counted from dest.left and dest.top, so clipping does not
    // shift the picture.
    const int dw = dest.right - dest.left, dh = dest.bottom - dest.top;
    const int sw = source.right - source.left, sh = source.bottom - source.top;
    for (int y = std::max(0, dest.top); y < std::min(screenHeight, dest.bottom); ++y)
        for (int x = std::max(0, dest.left); x < std::min(screenWidth, dest.right); ++x) {
            // Multiplying before dividing keeps the fraction until the end: when 25 columns are
            // widened to 60, offset 28 reads column 28 * 25 / 60 = 11.
            const int sx = source.left + (x - dest.left) * sw / dw;
            const int sy = source.top + (y - dest.top) * sh / dh;
            const Pixel p = sheet[sy * sheetWidth + sx];
            if (!keyed || p != key) screen[y * screenWidth + x] = p;
        }
}

class BlitPaths : public DisplayTest {
protected:
    // Blits `source` of a sheet of `sheetPixels` to `dest` on a patterned
    // back buffer; every pixel of it must match the pixel-by-pixel reference.
    template <typename Pixel>
    void ExpectLikeReference(const std::vector<Pixel>& sheetPixels, int sheetWidth, int sheetHeight,
                             const Rect& source, const Rect& dest, bool keyed) {
        Surface* sheet = MakeSurface(sheetWidth, sheetHeight);
        Paint<Pixel>(sheet, [&](int x, int y) { return sheetPixels[y * sheetWidth + x]; });
        sheet->SetColorKey(0, 0);

        std::vector<Pixel> expected(800 * 600);
        for (size_t i = 0; i < expected.size(); ++i)
            expected[i] = static_cast<Pixel>(i * 2654435761u);
        // The screen has to be painted from expected before ReferenceBlit changes it, so that both
        // start alike and then each receive the blit once.
        Paint<Pixel>(back, [&](int px, int py) { return expected[py * 800 + px]; });
        ReferenceBlit<Pixel>(expected, 800, 600, sheetPixels, sheetWidth, dest, source, keyed, 0);
        ASSERT_EQ(back->Blt(&dest, sheet, &source, keyed ? DDBLT_KEYSRC : 0, 0), Ok);

        SurfaceDesc desc;
        ASSERT_EQ(back->Lock(&desc, DDLOCK_WAIT), Ok);
        // Counted, so that a broken blit gives one message and not one for each of 480000 pixels.
        int wrong = 0;
        for (int py = 0; py < 600; ++py)
            for (int px = 0; px < 800; ++px)
                wrong +=
                    reinterpret_cast<const Pixel*>(static_cast<const uint8_t*>(desc.pixels) +
                                                   py * desc.pitch)[px] != expected[py * 800 + px];
        back->Unlock();
        sheet->Release();
        EXPECT_EQ(wrong, 0) << "dest " << dest.left << "," << dest.top << " "
                            << dest.right - dest.left << "x" << dest.bottom - dest.top << " source "
                            << source.left << "," << source.top << "-" << source.right << ","
                            << source.bottom;
    }

    template <typename Pixel>
    std::vector<Pixel> RandomSheet(std::mt19937& random, int width, int height) {
        std::uniform_int_distribution<int> pick(0, 5);
        std::vector<Pixel> pixels(width * height);
        // About one pixel in six is set to 0, the key value, so keyed rows mix holes with runs of
        // colour.
        for (Pixel& p : pixels) p = static_cast<Pixel>(pick(random) == 0 ? 0 : random());
        return pixels;
    }

    // Random sheets, rectangles and positions (many partly off screen, 1:1
    // and stretched, keyed and not), each compared with the reference.
    template <typename Pixel>
    void CompareWithReference() {
        std::mt19937 random(20240601);
        std::uniform_int_distribution<int> side(1, 70), spot(-120, 860);
        // An ASSERT in ExpectLikeReference leaves that function alone, so the loop asks HasFailure
        // itself and stops after the first mismatch.
        for (int round = 0; round < 150 && !HasFailure(); ++round) {
            const int sheetWidth = side(random), sheetHeight = side(random);
            const std::vector<Pixel> sheetPixels =
                RandomSheet<Pixel>(random, sheetWidth, sheetHeight);

            std::uniform_int_distribution<int> sx(0, sheetWidth - 1), sy(0, sheetHeight - 1);
            const int left = sx(random), top = sy(random);
            // The right side lies between left + 1 and sheetWidth, so the source is never empty
            // and never leaves the sheet: with left at the last column its width is 1. The same
            // holds for top and bottom.
            const Rect source{
                left, top,
                left + 1 + std::uniform_int_distribution<int>(0, sheetWidth - 1 - left)(random),
                top + 1 + std::uniform_int_distribution<int>(0, sheetHeight - 1 - top)(random)};
            // A cycle of 3 for the size and one of 2 for the key meet in all four combinations
            // within six rounds; round 3, for one, is 1:1 without a key.
            const bool oneToOne = round % 3 == 0;
            const int dw = oneToOne ? source.right - source.left : side(random) * 2;
            const int dh = oneToOne ? source.bottom - source.top : side(random) * 2;
            const int x = spot(random), y = spot(random) * 3 / 4;
            ExpectLikeReference(sheetPixels, sheetWidth, sheetHeight, source,
                                Rect{x, y, x + dw, y + dh}, round % 2 == 0);
        }
    }

    // A widened row is filled in groups worked out once for its sizes and for
    // where its visible part starts: the same sizes clipped on the left, on
    // the right and not at all (equally wide in the first two) must each
    // show their own columns.
    template <typename Pixel>
    void CompareClippedWidenings() {
        std::mt19937 random(20261219);
        const std::vector<Pixel> sheetPixels = RandomSheet<Pixel>(random, 40, 10);
        const Rect source{3, 1, 28, 9};  // 25 x 8, widened to 60 x 20
        // At -28 the first visible column reads 3 + 11 = 14 of the sheet and at 768 it reads 3,
        // though 32 columns show in both. The repeated -28 tells whether groups worked out for
        // another position are wrongly used again.
        for (const int x : {-28, 768, 300, -28})
            ExpectLikeReference(sheetPixels, 40, 10, source, Rect{x, 50, x + 60, 70}, true);
    }
};

TEST_F(BlitPaths, SixteenBitRowLoopsMatchThePixelByPixelReference) {
    CompareWithReference<uint16_t>();
    CompareClippedWidenings<uint16_t>();
}

TEST_F(BlitPaths, ThirtyTwoBitRowLoopsMatchThePixelByPixelReference) {
    // The display is opened again at 32 bits before any sheet is made, so that sheets and back
    // buffer both hold uint32_t pixels.
    Close();
    Open(32);
    CompareWithReference<uint32_t>();
    CompareClippedWidenings<uint32_t>();
}

}  // namespace
