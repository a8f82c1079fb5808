/*
 * Checks surfaces, display modes, palettes, clippers and injected faults by calling the platform
 * layer and comparing result codes, descriptions and pixels. Many tests draw on the fixture's back
 * buffer, and the flip tests then bring it to the front through the primary. The two largest tests
 * run tables of cases: one checks that whole fills erase what was drawn, the other compares each
 * shown frame with a copy worked out pixel by pixel in plain memory. A lock must be given back
 * before the next blit or flip, which otherwise answer ErrLocked. Objects a test makes itself are
 * released by that test.
 */
#include <cstring>
#include <functional>
#include <vector>

#include "PlatformTestSupport.h"

using namespace platform;
using platformtest::DisplayTest;
using platformtest::Paint;
using platformtest::PixelAt;

namespace {

using Surfaces = DisplayTest;

// The address is learnt under a lock but handed back after the unlock, so it serves only to tell
// which memory a surface stands on. Read or write pixels under a lock of their own.
void* LockedPixels(Surface* surface) {
    SurfaceDesc desc;
    EXPECT_EQ(surface->Lock(&desc, DDLOCK_WAIT), Ok);
    surface->Unlock();
    return desc.pixels;
}

TEST_F(Surfaces, FlipSwapsTheMemoryOfPrimaryAndBackBuffer) {
    Paint(primary, [](int, int) { return uint16_t{0x1111}; });
    Paint(back, [](int, int) { return uint16_t{0x2222}; });
    void* primaryMemory = LockedPixels(primary);
    void* backMemory = LockedPixels(back);

    // The flip exchanges the memory behind the two objects and leaves the Surface pointers as they
    // are, so primary now stands on what back had. The checks below look at both the addresses and
    // the colours.
    ASSERT_EQ(primary->Flip(DDFLIP_WAIT), Ok);
    EXPECT_EQ(LockedPixels(primary), backMemory);
    EXPECT_EQ(LockedPixels(back), primaryMemory);
    EXPECT_EQ(PixelAt(primary, 799, 599), 0x2222);
    EXPECT_EQ(PixelAt(back, 0, 0), 0x1111);

    Surface* plain = MakeSurface(4, 4);
    EXPECT_EQ(plain->Flip(DDFLIP_WAIT), ErrUnsupported);  // no flip chain
    plain->Release();
}

TEST_F(Surfaces, LockingIsExclusiveAndBlocksBlitsAndFlips) {
    SurfaceDesc desc;
    ASSERT_EQ(back->Lock(&desc, DDLOCK_WAIT), Ok);
    EXPECT_EQ(desc.width, 800);
    EXPECT_EQ(desc.height, 600);
    // 800 pixels of 2 bytes need 1600 bytes. A row may be longer than that, which is why the code
    // in these tests steps from row to row by the pitch and not by the width.
    EXPECT_GE(desc.pitch, 1600);
    EXPECT_NE(desc.pixels, nullptr);
    SurfaceDesc second;
    EXPECT_EQ(back->Lock(&second, DDLOCK_WAIT), ErrLocked);
    EXPECT_EQ(back->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, 0), ErrLocked);
    // The lock is on the back buffer, yet the flip is asked of the primary: a lock on one surface
    // of the chain is enough to refuse it.
    EXPECT_EQ(primary->Flip(DDFLIP_WAIT), ErrLocked);
    EXPECT_EQ(back->Unlock(), Ok);
    EXPECT_EQ(back->Unlock(), ErrNotLocked);
}

TEST_F(Surfaces, DescriptionWithoutLockingGivesNoPixels) {
    SurfaceDesc desc;
    // Set to something that is not null first, so that the null found below can only come from the
    // call.
    desc.pixels = &desc;
    ASSERT_EQ(primary->GetSurfaceDesc(&desc), Ok);
    EXPECT_EQ(desc.width, 800);
    EXPECT_EQ(desc.height, 600);
    EXPECT_EQ(desc.pixels, nullptr);
    EXPECT_EQ(desc.format.bitCount, 16u);
    SurfaceDesc locked;
    EXPECT_EQ(primary->Lock(&locked, DDLOCK_WAIT), Ok);  // a description is no lock
    primary->Unlock();
}

TEST_F(Surfaces, PixelFormatIs565UnlessTheHostIsTold555) {
    PixelFormat format;
    ASSERT_EQ(primary->GetPixelFormat(&format), Ok);
    EXPECT_EQ(format.bitCount, 16u);
    EXPECT_EQ(format.redMask, 0xF800u);
    EXPECT_EQ(format.greenMask, 0x07E0u);
    EXPECT_EQ(format.blueMask, 0x001Fu);

    // The fixture's own display is closed before the host is reset, and the 555 switch is set
    // after the reset and before the new device exists. The device made here is not the fixture's,
    // so the test releases it itself.
    Close();
    host::ResetHeadless();
    host::UsePixelFormat555(true);
    DisplayDevice* device = nullptr;
    ASSERT_EQ(CreateDisplayDevice(&device), Ok);
    ASSERT_EQ(device->SetCooperativeLevel(platformtest::MakeWindow(), DDSCL_EXCLUSIVE), Ok);
    ASSERT_EQ(device->SetDisplayMode(800, 600, 16), Ok);
    Surface* surface = nullptr;
    ASSERT_EQ(device->CreateOffscreenSurface(2, 2, &surface), Ok);
    ASSERT_EQ(surface->GetPixelFormat(&format), Ok);
    // Five bits for each colour: red is 31 shifted left by 10 (0x7C00), green 31 shifted by 5
    // (0x03E0). In 565 green has six bits, 63 shifted by 5 (0x07E0), which moves red up by one
    // bit.
    EXPECT_EQ(format.redMask, 0x7C00u);
    EXPECT_EQ(format.greenMask, 0x03E0u);
    EXPECT_EQ(format.blueMask, 0x001Fu);
    surface->Release();
    device->Release();
}

TEST_F(Surfaces, ThirtyTwoBitModeGivesThirtyTwoBitSurfaces) {
    // The fixture opened a 16-bit display, so it has to be closed before it is opened again with
    // 32 bits. From then on back is a new surface with 4-byte pixels, which is why PixelAt is told
    // uint32_t below.
    Close();
    Open(32);
    PixelFormat format;
    ASSERT_EQ(back->GetPixelFormat(&format), Ok);
    EXPECT_EQ(format.bitCount, 32u);
    EXPECT_EQ(format.redMask, 0x00FF0000u);
    const Rect area{0, 0, 2, 2};
    ASSERT_EQ(back->Blt(&area, nullptr, nullptr, DDBLT_COLORFILL, 0x00ABCDEF), Ok);
    EXPECT_EQ(PixelAt<uint32_t>(back, 1, 1), 0x00ABCDEFu);
}

// Walks a fresh device through its states in order: no cooperative level, exclusive without a
// mode, then a mode set. Each refusal must leave the device usable, as the later calls that answer
// Ok show.
TEST_F(Surfaces, DisplayModeAndCooperationAreChecked) {
    DisplayDevice* device = nullptr;
    ASSERT_EQ(CreateDisplayDevice(&device), Ok);
    EXPECT_EQ(device->SetCooperativeLevel(nullptr, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN),
              ErrInvalidParams);
    EXPECT_EQ(device->SetDisplayMode(800, 600, 16), ErrInvalidParams);  // not exclusive yet
    ASSERT_EQ(device->SetCooperativeLevel(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), Ok);
    Surface* surface = nullptr;
    EXPECT_EQ(device->CreatePrimarySurface(1, &surface), ErrInvalidParams);  // no mode yet
    // The depth is wrong here and the height in the next line; the width of 800 is fine in both.
    // The 640 by 480 mode after them shows that a refused mode does not stand in the way of a good
    // one.
    EXPECT_EQ(device->SetDisplayMode(800, 600, 24), ErrUnsupported);
    EXPECT_EQ(device->SetDisplayMode(800, 123, 16), ErrUnsupported);
    EXPECT_EQ(device->SetDisplayMode(640, 480, 16), Ok);
    EXPECT_EQ(device->CreateOffscreenSurface(0, 5, &surface), ErrInvalidParams);
    // The pointer has been null since its declaration, and neither of the two refused creations
    // may have put anything into it.
    EXPECT_EQ(surface, nullptr);
    device->Release();
}

TEST_F(Surfaces, TheBackBufferOutlivesAReleasedPrimaryWhileReferenced) {
    Surface* extra = nullptr;
    ASSERT_EQ(primary->GetAttachedSurface(&extra), Ok);  // a second reference
    EXPECT_EQ(extra, back);
    // Gives back only the reference that GetAttachedSurface added. The one the test holds through
    // back is still there and must outlast the primary's release below.
    extra->Release();
    primary->Release();
    // The reference is gone, so the pointer must not be used or released again.
    primary = nullptr;
    // The test's own reference keeps the back buffer.
    EXPECT_EQ(back->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, 0x4242), Ok);
    EXPECT_EQ(PixelAt(back, 5, 5), 0x4242);

    Surface* none = nullptr;
    // The chain is followed from the primary to its back buffer only; the back buffer has nothing
    // attached to hand out.
    EXPECT_EQ(back->GetAttachedSurface(&none), ErrNotFound);
}

TEST_F(Surfaces, PaletteAndClipperKeepWhatTheyAreGiven) {
    PaletteEntry entries[256];
    // Red rises with the index, green falls and blue stays at 7, so a mixed-up channel or index
    // shows: entry 200 must read back as 200, 55, 7.
    for (int i = 0; i < 256; ++i)
        entries[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 7, 0};
    Palette* palette = nullptr;
    ASSERT_EQ(display->CreatePalette(entries, &palette), Ok);
    EXPECT_EQ(primary->SetPalette(palette), Ok);
    palette->Release();  // the surface keeps its own reference
    PaletteEntry read[256];
    Palette* again = nullptr;
    // The first palette has already been released by the test, so a second one made from the same
    // table is read back instead.
    ASSERT_EQ(display->CreatePalette(entries, &again), Ok);
    ASSERT_EQ(again->GetEntries(read), Ok);
    EXPECT_EQ(read[200].red, 200);
    EXPECT_EQ(read[200].green, 55);
    EXPECT_EQ(read[0].blue, 7);
    again->Release();

    Clipper* empty = nullptr;
    ASSERT_EQ(display->CreateClipper(&empty), Ok);
    Surface* target = MakeSurface(10, 10);
    ASSERT_EQ(target->SetClipper(empty), Ok);
    // A clipper without a clip list lets nothing through.
    EXPECT_EQ(target->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, 1), ErrInvalidParams);
    // A count of 1 with no rectangles behind it is refused, so the clipper still has no list
    // afterwards.
    EXPECT_EQ(empty->SetClipList(nullptr, 1), ErrInvalidParams);
    target->Release();
    empty->Release();
}

// The pixels of `surface` that are not `value`, read through a lock that
// writes nothing (so it does not count as drawing everywhere).
// Counted on a copy: a copy sees what the surface shows, where a lock that
// tells nothing would count as drawing everywhere.
int PixelsOtherThan(DisplayDevice* display, Surface* surface, uint16_t value) {
    // Used twice: first for the size of the surface, then filled again by the lock on the copy, so
    // the pixels and pitch read below are the copy's and not those of the surface.
    SurfaceDesc desc;
    EXPECT_EQ(surface->GetSurfaceDesc(&desc), Ok);
    Surface* copy = nullptr;
    EXPECT_EQ(display->CreateOffscreenSurface(desc.width, desc.height, &copy), Ok);
    EXPECT_EQ(copy->Blt(nullptr, surface, nullptr, 0, 0), Ok);
    EXPECT_EQ(copy->Lock(&desc, DDLOCK_WAIT), Ok);
    int others = 0;
    for (int y = 0; y < desc.height; ++y) {
        // The row's start is reckoned in bytes, since the pitch is in bytes, and only then seen as
        // 16-bit pixels.
        const auto* row = reinterpret_cast<const uint16_t*>(
            static_cast<const uint8_t*>(desc.pixels) + y * desc.pitch);
        for (int x = 0; x < desc.width; ++x) others += row[x] != value ? 1 : 0;
    }
    copy->Unlock();
    copy->Release();
    return others;
}

// A fill of the whole back buffer fills only what was drawn since the last
// one, yet leaves no pixel of any drawing behind, also after the buffer went
// through two flips.
TEST_F(Surfaces, AWholeFillLeavesNothingOfWhatWasDrawnBefore) {
    Surface* sprite = MakeSurface(40, 30);
    // The diagonal, where x equals y, gets 0, which the next line makes the colour key. A keyed
    // blit leaves those pixels alone, while a blit without the key flag writes them too.
    Paint(sprite, [](int x, int y) { return static_cast<uint16_t>(x == y ? 0 : 0x1234 + x); });
    sprite->SetColorKey(0, 0);
    const Rect sheetPart{5, 5, 25, 20};
    // A way of drawing on the back buffer, with the name that SCOPED_TRACE adds to a failure. Each
    // case reaches the buffer by another route, and each must be fully erased by the fills that
    // follow.
    struct Case {
        const char* name;
        std::function<void()> draw;
    };
    const Case cases[] = {
        {"a fill of part of the screen",
         [&] {
             const Rect part{3, 100, 97, 140};
             back->Blt(&part, nullptr, nullptr, DDBLT_COLORFILL, 0xF800);
         }},
        {"a keyed blit cut by the screen's edge",
         [&] {
             // The sprite is 40 by 30 but only its left 20 columns and top 10 rows fall on the 800
             // by 600 screen. What counts as drawn must be the part that was cut out, reaching
             // right up to the edge.
             const Rect place{780, 590, 820, 620};
             back->Blt(&place, sprite, nullptr, DDBLT_KEYSRC, 0);
         }},
        {"a stretched blit of part of a sheet",
         [&] {
             // A part of 20 by 15 pixels becomes 133 by 77, so the area to erase is that of the
             // destination and not of the source.
             const Rect place{200, 300, 333, 377};
             back->Blt(&place, sprite, &sheetPart, 0, 0);
         }},
        {"a blit within the screen",
         [&] {
             const Rect place{500, 10, 540, 40};
             back->Blt(&place, sprite, nullptr, 0, 0);
             // Source and destination are the same surface: the sprite just drawn at place is
             // copied to a second spot, and both spots must be gone after the fill.
             const Rect copy{600, 50, 640, 80};
             back->Blt(&copy, back, &place, 0, 0);
         }},
        {"pixels told and written",
         [&] {
             SurfaceDesc desc;
             ASSERT_EQ(back->Lock(&desc, DDLOCK_WAIT | DDLOCK_WRITESNOTED), Ok);
             // With DDLOCK_WRITESNOTED the surface relies on being told what is written. Right and
             // bottom are exclusive, so this rectangle is the single pixel 654, 321. A write left
             // untold could survive the next whole fill.
             back->NoteDrawn({654, 321, 655, 322});
             // Half the pitch is the row length in 16-bit pixels. With a pitch of 1600 the index
             // is 800 * 321 + 654 = 257454.
             static_cast<uint16_t*>(desc.pixels)[desc.pitch / 2 * 321 + 654] = 0xFFFF;
             back->Unlock();
         }},
        {"pixels written through a lock that tells nothing",
         [&] {
             SurfaceDesc desc;
             ASSERT_EQ(back->Lock(&desc, DDLOCK_WAIT), Ok);
             // The last pixel of the screen, with no NoteDrawn and no flag: such a lock has to
             // count as drawing everywhere, or this pixel would stay behind.
             static_cast<uint16_t*>(desc.pixels)[desc.pitch / 2 * 599 + 799] = 0xFFFF;
             back->Unlock();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(back->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, 0), Ok);
        c.draw();
        // Makes sure the case drew something other than black. Without this a case that draws
        // nothing would pass all the checks below.
        ASSERT_GT(PixelsOtherThan(display, back, 0), 0);
        // The drawing goes to the front and comes back with what it drew.
        ASSERT_EQ(primary->Flip(DDFLIP_WAIT), Ok);
        // This fills the other buffer, the one that was in front. It must not make the first
        // buffer's drawing count as erased: that one comes back with the next flip and is filled
        // only then.
        ASSERT_EQ(back->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, 0), Ok);
        ASSERT_EQ(primary->Flip(DDFLIP_WAIT), Ok);
        ASSERT_EQ(back->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, 0), Ok);
        EXPECT_EQ(PixelsOtherThan(display, back, 0), 0);
        // A fill of another value covers everything, and the next black one too.
        c.draw();
        // The buffer may be known to be black outside the drawing, but that helps only a black
        // fill. A fill with 0x0841 must reach each pixel, and so must the black one after it.
        ASSERT_EQ(back->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, 0x0841), Ok);
        EXPECT_EQ(PixelsOtherThan(display, back, 0x0841), 0);
        ASSERT_EQ(back->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, 0), Ok);
        EXPECT_EQ(PixelsOtherThan(display, back, 0), 0);
    }
    sprite->Release();
}

// The frame's memory as the host shows it: a lock that is told of writes and
// writes nothing changes nothing.
std::vector<uint16_t> Shown(Surface* primary) {
    SurfaceDesc desc;
    EXPECT_EQ(primary->Lock(&desc, DDLOCK_WAIT | DDLOCK_WRITESNOTED), Ok);
    // The size is fixed at the fixture's 800 by 600 in 16 bits. The rows are packed without the
    // padding a pitch may add, so pixel x, y is at y * 800 + x, as in the expected picture it is
    // compared with.
    std::vector<uint16_t> pixels(800 * 600);
    for (int y = 0; y < 600; ++y)
        std::memcpy(&pixels[static_cast<size_t>(y) * 800],
                    static_cast<const uint8_t*>(desc.pixels) + y * desc.pitch, 800 * 2);
    primary->Unlock();
    return pixels;
}

// A large picture drawn again over the cleared screen in frame after frame
// (the title's splash, the play screen's panel) may be kept from the frame
// before instead of being drawn anew; every frame still shows what drawing
// it afresh would. Each case is six frames of a cleared screen, a pixel under
// the picture, the picture, and a pixel over it; the case changes one thing
// from frame to frame.
TEST_F(Surfaces, AHeldPictureShowsWhatDrawingItAfreshWould) {
    constexpr int PictureWidth = 700;
    constexpr int PictureHeight = 300;
    Surface* picture = MakeSurface(PictureWidth, PictureHeight);
    // The picture's colours as a formula, used both to paint the surface and to work out what
    // should show. With shade 0x1000, pixel 1, 0 is 0x1003, while 14, 14 is 0 because 28 divides
    // by 7. With key 0 those zero pixels are see-through.
    const auto pictureAt = [](uint16_t shade, int x, int y) {
        return static_cast<uint16_t>((x + y) % 7 == 0 ? 0 : shade + x * 3 + y);
    };
    // One frame's settings. The defaults describe the unchanging frame, so a case names only the
    // fields it varies with the frame number. With a key of 0x1000 no pixel is see-through: only
    // 0, 0 would come to that value, and it is 0, so the zero pixels are drawn as black.
    struct Frame {
        int left = 100;
        int top = 120;
        uint16_t background = 0;
        uint16_t key = 0;
        uint16_t shade = 0x1000;
        bool drawn = true;
        bool stripUnder = false;  // a strip filled with the background first
    };
    struct Case {
        const char* name;
        std::function<Frame(int)> frame;
    };
    const Case cases[] = {
        {"the same picture in the same place", [](int) { return Frame{}; }},
        {"the picture moving a pixel a frame", [](int n) { return Frame{.left = 100 + n}; }},
        {"the picture moving down by two frames", [](int n) { return Frame{.top = 120 + n / 2}; }},
        {"the picture repainted every other frame",
         [](int n) { return Frame{.shade = static_cast<uint16_t>(0x1000 + n / 2 * 0x400)}; }},
        {"a new key every third frame",
         [](int n) { return Frame{.key = static_cast<uint16_t>(n / 3 == 0 ? 0 : 0x1000)}; }},
        {"another background in two frames",
         [](int n) {
             // Frames 2 and 3 fall on the two buffers in turn, so each buffer meets the other
             // background once and then has to go back to black.
             return Frame{.background = static_cast<uint16_t>(n == 2 || n == 3 ? 0x0841 : 0)};
         }},
        {"the picture left out of every third frame",
         [](int n) { return Frame{.drawn = n % 3 != 1}; }},
        {"the picture cut by the screen's edge", [](int n) { return Frame{.left = 300 - n % 2}; }},
        {"a strip of background filled under it, in every other frame",
         [](int n) { return Frame{.stripUnder = n % 2 == 0}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint16_t> expected(800 * 600, 0);
        // No case uses shade 0, so the picture is painted in the first frame of each case. That
        // also undoes the shade the repainting case left behind.
        uint16_t shade = 0;
        for (int n = 0; n < 6; ++n) {
            SCOPED_TRACE(n);
            const Frame f = c.frame(n);
            if (f.shade != shade)
                Paint(picture, [&](int x, int y) { return pictureAt(f.shade, x, y); });
            shade = f.shade;
            // The key is set only when it changes, so that the other frames leave the picture
            // untouched. Frame 0 always sets it, since the case before may have ended with another
            // key.
            if (n == 0 || f.key != c.frame(n - 1).key) picture->SetColorKey(f.key, f.key);
            ASSERT_EQ(back->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, f.background), Ok);
            std::fill(expected.begin(), expected.end(), f.background);
            // Under a strip, on a key pixel of the picture, where only the
            // strip hides it.
            const int underX = f.stripUnder ? f.left + 14 : f.left + 7 + n * 31;
            const int underY = f.stripUnder ? f.top + 14 + 7 * n : f.top + 5 + n * 17;
            const int overX = f.left + 40 + n;
            const int overY = f.top + 60;
            SurfaceDesc desc;
            ASSERT_EQ(back->Lock(&desc, DDLOCK_WAIT | DDLOCK_WRITESNOTED), Ok);
            back->NoteDrawn({underX, underY, underX + 1, underY + 1});
            static_cast<uint16_t*>(desc.pixels)[desc.pitch / 2 * underY + underX] = 0xFFFF;
            back->Unlock();
            expected[static_cast<size_t>(underY) * 800 + underX] = 0xFFFF;
            if (f.stripUnder) {
                // 80 whole rows that take in the white pixel, at most 49 rows below the picture's
                // top. For a top of 120 they are rows 130 to 209, and since they span the full
                // width, one std::fill covers them in the expected picture.
                const Rect strip{0, f.top + 10, 800, f.top + 90};
                ASSERT_EQ(back->Blt(&strip, nullptr, nullptr, DDBLT_COLORFILL, f.background), Ok);
                std::fill(expected.begin() + strip.top * 800, expected.begin() + strip.bottom * 800,
                          f.background);
            }
            if (f.drawn) {
                const Rect place{f.left, f.top, f.left + PictureWidth, f.top + PictureHeight};
                ASSERT_EQ(back->Blt(&place, picture, nullptr, DDBLT_KEYSRC, 0), Ok);
                // Cuts the picture on the right only. At left 100 it just fits (100 + 700 = 800),
                // at 300 it loses 200 columns; the lowest top in the table is 122, so its 300 rows
                // end well above 600.
                for (int y = 0; y < PictureHeight; ++y)
                    for (int x = 0; x < PictureWidth && f.left + x < 800; ++x) {
                        const uint16_t p = pictureAt(f.shade, x, y);
                        if (p != f.key)
                            expected[static_cast<size_t>(f.top + y) * 800 + f.left + x] = p;
                    }
            }
            ASSERT_EQ(back->Lock(&desc, DDLOCK_WAIT | DDLOCK_WRITESNOTED), Ok);
            // Drawn after the picture, one column further in each frame. If the picture is kept
            // from an earlier frame, that frame's pixel must not be kept with it.
            back->NoteDrawn({overX, overY, overX + 1, overY + 1});
            static_cast<uint16_t*>(desc.pixels)[desc.pitch / 2 * overY + overX] = 0xF800;
            back->Unlock();
            expected[static_cast<size_t>(overY) * 800 + overX] = 0xF800;
            ASSERT_EQ(primary->Flip(DDFLIP_WAIT), Ok);
            const std::vector<uint16_t> shown = Shown(primary);
            // Stops at the first wrong pixel and turns its index back into x and y; going on could
            // print up to 480000 failures.
            for (size_t i = 0; i < shown.size(); ++i)
                ASSERT_EQ(shown[i], expected[i]) << "at " << i % 800 << ", " << i / 800;
        }
    }
    picture->Release();
}

// Every display operation can be made to fail once with a chosen result.
TEST_F(Surfaces, InjectedFaultsFailTheNextCallOnly) {
    Surface* sheet = MakeSurface(4, 4);
    PaletteEntry entries[256] = {};
    const Rect screen{0, 0, 800, 600};
    // An operation and a call that reaches it. The calls give back what they make or lock, because
    // each one runs twice and the second run has to succeed.
    struct Case {
        Op op;
        std::function<Result()> call;
    };
    const Case cases[] = {
        {Op::CreateDisplay,
         [] {
             DisplayDevice* d = nullptr;
             Result r = CreateDisplayDevice(&d);
             // After a fault the pointer is still null and there is nothing to release; after a
             // success the object must go.
             if (d) d->Release();
             return r;
         }},
        {Op::SetDisplayCooperativeLevel,
         [&] { return display->SetCooperativeLevel(window, DDSCL_EXCLUSIVE); }},
        {Op::SetDisplayMode, [&] { return display->SetDisplayMode(800, 600, 16); }},
        {Op::CreatePrimarySurface,
         [&] {
             Surface* s = nullptr;
             Result r = display->CreatePrimarySurface(1, &s);
             if (s) s->Release();
             return r;
         }},
        {Op::GetAttachedSurface,
         [&] {
             Surface* s = nullptr;
             Result r = primary->GetAttachedSurface(&s);
             if (s) s->Release();
             return r;
         }},
        {Op::CreateOffscreenSurface,
         [&] {
             Surface* s = nullptr;
             Result r = display->CreateOffscreenSurface(2, 2, &s);
             if (s) s->Release();
             return r;
         }},
        {Op::CreatePalette,
         [&] {
             Palette* p = nullptr;
             Result r = display->CreatePalette(entries, &p);
             if (p) p->Release();
             return r;
         }},
        {Op::GetPixelFormat,
         [&] {
             PixelFormat f;
             return primary->GetPixelFormat(&f);
         }},
        {Op::CreateClipper,
         [&] {
             Clipper* c = nullptr;
             Result r = display->CreateClipper(&c);
             if (c) c->Release();
             return r;
         }},
        {Op::SetClipList, [&] { return clipper->SetClipList(&screen, 1); }},
        {Op::SetClipper, [&] { return back->SetClipper(clipper); }},
        {Op::LockSurface,
         [&] {
             SurfaceDesc d;
             Result r = back->Lock(&d, 0);
             // Unlocks only what was locked. A lock left on back would make the blit and flip
             // cases further down answer ErrLocked.
             if (!Failed(r)) back->Unlock();
             return r;
         }},
        {Op::Blit, [&] { return back->Blt(nullptr, sheet, nullptr, 0, 0); }},
        {Op::Flip, [&] { return primary->Flip(DDFLIP_WAIT); }},
        {Op::GetSurfaceDesc,
         [&] {
             SurfaceDesc d;
             return primary->GetSurfaceDesc(&d);
         }},
    };
    for (const Case& c : cases) {
        // Set for one operation at a time: the first call uses the fault up, and the second shows
        // that it is gone and did no lasting harm.
        FailNext(c.op, ErrSurfaceLost);
        EXPECT_EQ(c.call(), ErrSurfaceLost) << static_cast<int>(c.op);
        EXPECT_EQ(c.call(), Ok) << static_cast<int>(c.op);
    }
    // Unlike FailNext this holds for call after call, until ClearFaults ends it.
    FailAlways(Op::Blit, ErrGeneric);
    EXPECT_EQ(back->Blt(nullptr, sheet, nullptr, 0, 0), ErrGeneric);
    EXPECT_EQ(back->Blt(nullptr, sheet, nullptr, 0, 0), ErrGeneric);
    ClearFaults();
    EXPECT_EQ(back->Blt(nullptr, sheet, nullptr, 0, 0), Ok);
    sheet->Release();
}

}  // namespace
