// Presenting into memory of the host's own: where the picture goes in a
// window, how its pixels are converted and stretched, and the black bars.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "video/DrawnChunks.h"
#include "video/FrameChanges.h"
#include "video/Letterbox.h"
#include "video/LetterboxPainter.h"
#include "video/PixelStretcher.h"

using namespace platform;

namespace {

constexpr PixelFormat Rgb565{16, 0xF800, 0x07E0, 0x001F};
constexpr PixelFormat Rgb555{16, 0x7C00, 0x03E0, 0x001F};
constexpr PixelFormat Xrgb8888{32, 0x00FF0000, 0x0000FF00, 0x000000FF};
// The X server's order, and a browser canvas's bytes R, G, B, A.
constexpr Pixel32Layout Xrgb{16, 8, 0, 0};
constexpr Pixel32Layout RgbaBytes{0, 8, 16, 0xFF000000};

constexpr uint32_t Poison = 0xDEADBEEF;

// A window's picture, rows padded so that a pitch mistake shows.
struct Picture {
    int width;
    int height;
    Pixel32Layout layout;
    int pitchPixels = width + 3;
    std::vector<uint32_t> memory =
        std::vector<uint32_t>(static_cast<size_t>(pitchPixels) * height, Poison);

    PictureView View() { return {memory.data(), pitchPixels * 4, width, height, layout}; }
    uint32_t At(int x, int y) const { return memory[static_cast<size_t>(y) * pitchPixels + x]; }
    void PoisonAll() { std::fill(memory.begin(), memory.end(), Poison); }
};

// A frame of one colour.
struct Frame {
    int width;
    int height;
    uint16_t colour;
    std::vector<uint16_t> pixels =
        std::vector<uint16_t>(static_cast<size_t>(width) * height, colour);

    FrameView View() const { return {pixels.data(), width * 2, width, height, Rgb565}; }
};

bool Inside(const Rect& area, int x, int y) {
    return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

// Every pixel of the picture: the frame's colour inside `area`, black around it.
void ExpectLetterboxed(const Picture& picture, const Rect& area, uint32_t colour) {
    const uint32_t black = picture.layout.fixedBits;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            ASSERT_EQ(picture.At(x, y), Inside(area, x, y) ? colour : black)
                << "at " << x << ", " << y << " of " << picture.width << " x " << picture.height;
}

struct AreaCase {
    int windowWidth;
    int windowHeight;
    Rect fill;
    Rect wholeMultiple;
};

TEST(Letterbox, PlacesThe800x600PictureInWindowsOfEverySize) {
    const AreaCase cases[] = {
        {800, 600, {0, 0, 800, 600}, {0, 0, 800, 600}},
        {1024, 768, {0, 0, 1024, 768}, {112, 84, 912, 684}},
        {1920, 1080, {240, 0, 1680, 1080}, {560, 240, 1360, 840}},
        {1280, 1024, {0, 32, 1280, 992}, {240, 212, 1040, 812}},
        {2560, 1440, {320, 0, 2240, 1440}, {480, 120, 2080, 1320}},
        {3840, 2160, {480, 0, 3360, 2160}, {720, 180, 3120, 1980}},
        {1600, 1200, {0, 0, 1600, 1200}, {0, 0, 1600, 1200}},
        {801, 601, {0, 0, 801, 600}, {0, 0, 800, 600}},
        // Too small for one whole multiple: filled as well as it goes.
        {640, 480, {0, 0, 640, 480}, {0, 0, 640, 480}},
        {1024, 500, {179, 0, 845, 500}, {179, 0, 845, 500}},
    };
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowWidth << " x " << c.windowHeight);
        const Rect fill =
            LetterboxArea(c.windowWidth, c.windowHeight, 800, 600, Scaling::FillKeepingAspect);
        const Rect whole =
            LetterboxArea(c.windowWidth, c.windowHeight, 800, 600, Scaling::WholeMultiple);
        EXPECT_EQ(std::vector<int>({fill.left, fill.top, fill.right, fill.bottom}),
                  std::vector<int>({c.fill.left, c.fill.top, c.fill.right, c.fill.bottom}));
        EXPECT_EQ(std::vector<int>({whole.left, whole.top, whole.right, whole.bottom}),
                  std::vector<int>({c.wholeMultiple.left, c.wholeMultiple.top,
                                    c.wholeMultiple.right, c.wholeMultiple.bottom}));
    }
}

struct ConversionCase {
    uint32_t pixel;
    PixelFormat format;
    uint32_t xrgb;
};

TEST(PixelStretcher, WidensEveryChannelToItsFullRange) {
    const ConversionCase cases[] = {
        {0xFFFF, Rgb565, 0xFFFFFF}, {0xF800, Rgb565, 0xFF0000}, {0x07E0, Rgb565, 0x00FF00},
        {0x001F, Rgb565, 0x0000FF}, {0x0841, Rgb565, 0x080808}, {0x8410, Rgb565, 0x848284},
        {0x0000, Rgb565, 0x000000}, {0x7FFF, Rgb555, 0xFFFFFF}, {0x4210, Rgb555, 0x848484},
        {0x7C00, Rgb555, 0xFF0000}, {0x03E0, Rgb555, 0x00FF00}, {0x12345678, Xrgb8888, 0x345678},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << c.pixel << " of " << c.format.bitCount << " bits");
        EXPECT_EQ(PixelStretcher::Convert(c.pixel, c.format, Xrgb), c.xrgb);
        const uint32_t red = c.xrgb >> 16, green = (c.xrgb >> 8) & 0xFF, blue = c.xrgb & 0xFF;
        EXPECT_EQ(PixelStretcher::Convert(c.pixel, c.format, RgbaBytes),
                  0xFF000000 | blue << 16 | green << 8 | red);
    }
}

// The rows go through the wide steps of the processor at hand; one pixel
// alone goes through the plain conversion checked above.
TEST(PixelStretcher, ConvertsEverySixteenBitValueAsOnePixelWould) {
    std::vector<uint16_t> values(65536);
    for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<uint16_t>(i);
    for (const PixelFormat& format : {Rgb565, Rgb555}) {
        for (const Pixel32Layout& layout : {Xrgb, RgbaBytes}) {
            SCOPED_TRACE(testing::Message() << "green mask " << std::hex << format.greenMask
                                            << ", red at bit " << std::dec << layout.redShift);
            const FrameView frame{values.data(), 256 * 2, 256, 256, format};
            Picture picture{256, 256, layout};
            PixelStretcher().Draw(frame, picture.View(), {0, 0, 256, 256});
            for (uint32_t value = 0; value < 65536; ++value)
                ASSERT_EQ(picture.At(static_cast<int>(value % 256), static_cast<int>(value / 256)),
                          PixelStretcher::Convert(value, format, layout))
                    << "pixel " << std::hex << value;
        }
    }
}

struct StretchCase {
    int frameWidth;
    int frameHeight;
    int areaWidth;
    int areaHeight;
    std::vector<int> columns;  // the frame column shown in each picture column
    std::vector<int> rows;
};

// Nearest neighbour at the centre of each picture pixel, checked on a frame
// whose pixels hold their own column (blue) and row (green).
TEST(PixelStretcher, ShowsTheFramePixelUnderEachPixelCentre) {
    const StretchCase cases[] = {
        {4, 3, 4, 3, {0, 1, 2, 3}, {0, 1, 2}},
        {4, 3, 6, 5, {0, 1, 1, 2, 3, 3}, {0, 0, 1, 2, 2}},
        {2, 2, 5, 3, {0, 0, 1, 1, 1}, {0, 1, 1}},
        {5, 4, 4, 2, {0, 1, 3, 4}, {1, 3}},
        {10, 6, 10, 9, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 1, 1, 2, 3, 3, 4, 5, 5}},
        // Wide enough for whole groups of columns: 800 to 1024 in small, and nearly twice.
        {25,
         3,
         32,
         4,
         {0,  1,  1,  2,  3,  4,  5,  5,  6,  7,  8,  8,  9,  10, 11, 12,
          12, 13, 14, 15, 16, 16, 17, 18, 19, 19, 20, 21, 22, 23, 23, 24},
         {0, 1, 1, 2}},
        {10, 2, 19, 2, {0, 0, 1, 1, 2, 2, 3, 3, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9}, {0, 1}},
    };
    for (const StretchCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameWidth << " x " << c.frameHeight << " to "
                                        << c.areaWidth << " x " << c.areaHeight);
        std::vector<uint32_t> pixels;
        for (int y = 0; y < c.frameHeight; ++y)
            for (int x = 0; x < c.frameWidth; ++x)
                pixels.push_back(static_cast<uint32_t>(y << 8 | x));
        const FrameView frame{pixels.data(), c.frameWidth * 4, c.frameWidth, c.frameHeight,
                              Xrgb8888};
        Picture picture{c.areaWidth + 3, c.areaHeight + 2, Xrgb};
        const Rect area{2, 1, 2 + c.areaWidth, 1 + c.areaHeight};
        PixelStretcher().Draw(frame, picture.View(), area);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const uint32_t expected = Inside(area, x, y)
                                              ? static_cast<uint32_t>(c.rows[y - area.top] << 8 |
                                                                      c.columns[x - area.left])
                                              : Poison;  // drawing stays inside its area
                ASSERT_EQ(picture.At(x, y), expected) << "at " << x << ", " << y;
            }
    }
}

TEST(LetterboxPainter, BlackensTheBarsWheneverThePictureOrItsAreaChanges) {
    LetterboxPainter painter;
    const Frame frame{4, 3, 0xFFFF};
    const uint32_t white = 0xFFFFFFFF;

    Picture wide{10, 5, RgbaBytes};
    painter.Draw(frame.View(), wide.View(), Scaling::FillKeepingAspect);
    ExpectLetterboxed(wide, {2, 0, 8, 5}, white);

    // Another picture (the window changed size): the bars move.
    Picture tall{10, 7, RgbaBytes};
    painter.Draw(frame.View(), tall.View(), Scaling::FillKeepingAspect);
    ExpectLetterboxed(tall, {0, 0, 9, 7}, white);

    // Whole multiples: what the larger picture covered is now a bar.
    painter.Draw(frame.View(), tall.View(), Scaling::WholeMultiple);
    ExpectLetterboxed(tall, {1, 0, 9, 6}, white);

    // Memory drawn over by others (a new window surface in the same place).
    tall.PoisonAll();
    painter.Forget();
    painter.Draw(frame.View(), tall.View(), Scaling::WholeMultiple);
    ExpectLetterboxed(tall, {1, 0, 9, 6}, white);
}

// A frame whose pixels all differ from their neighbours, 16 or 32 bits deep.
struct PatternFrame {
    int width;
    int height;
    PixelFormat format;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(static_cast<size_t>(width) * height);

    PatternFrame(int w, int h, PixelFormat f) : width(w), height(h), format(f) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) Set(x, y, static_cast<uint32_t>(x * 7 + y * 131 + 1));
    }
    int BytesPerPixel() const { return format.bitCount / 8; }
    void Set(int x, int y, uint32_t value) {
        auto* bytes = reinterpret_cast<uint8_t*>(pixels.data());
        std::memcpy(bytes + (static_cast<size_t>(y) * width + x) * BytesPerPixel(), &value,
                    static_cast<size_t>(BytesPerPixel()));
    }
    FrameView View() const {
        return {pixels.data(), width * BytesPerPixel(), width, height, format};
    }
};

// What a painter that has drawn nothing before makes of `frame`.
Picture FreshDrawing(const PatternFrame& frame, int width, int height) {
    Picture picture{width, height, Xrgb};
    LetterboxPainter().Draw(frame.View(), picture.View(), Scaling::FillKeepingAspect);
    return picture;
}

struct RedrawCase {
    const char* name;
    PixelFormat format;
    int pictureWidth;
    int pictureHeight;
};

// Only what changed is written, yet the picture ends as a fresh drawing of
// the new frame would be; the changed part is reported.
TEST(LetterboxPainter, WritesOnlyWhatDiffersFromTheFrameBefore) {
    const RedrawCase cases[] = {
        {"one to one", Rgb565, 100, 10},
        {"widened", Rgb565, 130, 13},
        {"narrowed", Rgb565, 70, 7},
        {"doubled, with bars", Rgb565, 200, 30},
        {"one to one, 32 bits", Xrgb8888, 100, 10},
    };
    for (const RedrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        PatternFrame frame(100, 10, c.format);
        LetterboxPainter painter;
        Picture picture{c.pictureWidth, c.pictureHeight, Xrgb};
        const Rect whole{0, 0, c.pictureWidth, c.pictureHeight};
        const Rect first = painter.Draw(frame.View(), picture.View(), Scaling::FillKeepingAspect);
        EXPECT_EQ(std::vector<int>({first.left, first.top, first.right, first.bottom}),
                  std::vector<int>({0, 0, c.pictureWidth, c.pictureHeight}));
        const Picture before = FreshDrawing(frame, c.pictureWidth, c.pictureHeight);

        // Marks far from the change that a needless rewrite would wipe out.
        const Rect area =
            LetterboxArea(c.pictureWidth, c.pictureHeight, 100, 10, Scaling::FillKeepingAspect);
        const int marks[2][2] = {{area.left, area.top}, {area.right - 1, area.bottom - 1}};
        for (const auto& mark : marks)
            picture.memory[static_cast<size_t>(mark[1]) * picture.pitchPixels + mark[0]] = Poison;

        // Two pixels of one row of 64-byte pieces, and the last, short piece of a row.
        frame.Set(40, 3, 0xF800);
        frame.Set(45, 4, 0x001F);
        frame.Set(99, 4, 0x07E0);
        const Rect changed = painter.Draw(frame.View(), picture.View(), Scaling::FillKeepingAspect);
        const Picture after = FreshDrawing(frame, c.pictureWidth, c.pictureHeight);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const bool marked = (x == marks[0][0] && y == marks[0][1]) ||
                                    (x == marks[1][0] && y == marks[1][1]);
                ASSERT_EQ(picture.At(x, y), marked ? Poison : after.At(x, y))
                    << "at " << x << ", " << y;
                if (before.At(x, y) != after.At(x, y)) {
                    ASSERT_TRUE(Inside(changed, x, y)) << "unreported change at " << x << ", " << y;
                }
            }
        for (const auto& mark : marks) EXPECT_FALSE(Inside(changed, mark[0], mark[1]));

        // The same frame again writes nothing and reports nothing.
        picture.PoisonAll();
        const Rect none = painter.Draw(frame.View(), picture.View(), Scaling::FillKeepingAspect);
        EXPECT_LE(none.right, none.left);
        ExpectLetterboxed(picture, whole, Poison);

        // Once told the picture was lost, it draws it whole again.
        painter.Forget();
        const Rect again = painter.Draw(frame.View(), picture.View(), Scaling::FillKeepingAspect);
        EXPECT_EQ(again.right - again.left, c.pictureWidth);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) ASSERT_EQ(picture.At(x, y), after.At(x, y));
    }
}

// A row that changes everywhere is drawn whole for a while without being
// compared; when comparing starts again it is against the row last shown,
// not the one seen when it first changed.
TEST(LetterboxPainter, ComparesARowAgainstWhatItLastShowedAfterDrawingItWhole) {
    // However long the other colour stays, going back to the first shows.
    for (int frames = 1; frames <= 2 * FrameChanges::BusyRowFrames; ++frames) {
        SCOPED_TRACE(testing::Message() << frames << " frames of the other colour");
        PatternFrame frame(100, 10, Rgb565);
        LetterboxPainter painter;
        Picture picture{100, 10, Xrgb};
        const auto fillRow = [&frame](uint32_t colour) {
            for (int x = 0; x < frame.width; ++x) frame.Set(x, 2, colour);
        };
        const auto show = [&]() {
            painter.Draw(frame.View(), picture.View(), Scaling::FillKeepingAspect);
        };
        show();
        fillRow(0xF800);
        show();
        fillRow(0x07E0);
        for (int i = 0; i < frames; ++i) show();
        fillRow(0xF800);
        show();
        const Picture expected = FreshDrawing(frame, 100, 10);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                ASSERT_EQ(picture.At(x, y), expected.At(x, y)) << "at " << x << ", " << y;
    }
}

// A 100 x 10 frame that tells what it drew, shown again and again by one painter.
struct ToldFrame {
    ToldFrame() { drawn.FitTo(100, 10, 2); }
    void Set(int x, int y, uint16_t colour) {
        frame.pixels[static_cast<size_t>(y) * frame.width + x] = colour;
    }
    void Show() {
        const FrameView view{frame.pixels.data(), frame.width * 2, 100, 10, Rgb565, &drawn};
        painter.Draw(view, picture.View(), Scaling::FillKeepingAspect);
    }

    Frame frame{100, 10, 0};
    DrawnChunks drawn;
    LetterboxPainter painter;
    Picture picture{100, 10, Xrgb};
};

// A frame that tells what it drew is looked at only where it or the frame
// shown before drew: a pixel changed elsewhere without telling stays unseen,
// a piece drawn before and now cleared is drawn again, and a new background
// has every row looked at.
TEST(LetterboxPainter, LooksOnlyWhereThisFrameOrTheOneShownBeforeDrew) {
    ToldFrame told;
    DrawnChunks& drawn = told.drawn;
    const Picture& picture = told.picture;
    told.Set(40, 3, 0xF800);
    drawn.Mark({40, 3, 41, 4});
    told.Show();
    EXPECT_EQ(picture.At(40, 3), 0xFF0000u);

    told.Set(40, 3, 0);
    drawn.Cleared(0);
    told.Set(70, 5, 0x07E0);
    drawn.Mark({70, 5, 71, 6});
    told.Set(10, 8, 0x001F);  // not told
    told.Show();
    EXPECT_EQ(picture.At(40, 3), 0u);
    EXPECT_EQ(picture.At(70, 5), 0x00FF00u);
    EXPECT_EQ(picture.At(10, 8), 0u);

    std::fill(told.frame.pixels.begin(), told.frame.pixels.end(), uint16_t{0x0841});
    drawn.Cleared(0x0841);
    told.Show();
    ExpectLetterboxed(picture, {0, 0, 100, 10}, 0x080808);
}

// Pieces that hold the same large picture in this frame and the one shown
// before are not looked at; a piece filled with the background since, or
// holding another picture, is.
TEST(LetterboxPainter, SkipsOnlyPiecesHoldingTheSamePictureAsTheFrameBefore) {
    ToldFrame told;
    DrawnChunks& drawn = told.drawn;
    const Picture& picture = told.picture;
    const DrawnChunks::RowMask secondPiece = 0b10;  // pixels 32 to 63
    HeldPicture splash{.sourceContent = 7,
                       .source = {0, 0, 40, 10},
                       .destination = {30, 0, 70, 10},
                       .shown = {30, 0, 70, 10}};
    const auto fill = [&](const Rect& run) {
        for (int x = run.left; x < run.right; ++x) told.Set(x, run.top, 0);
    };
    const auto drawSplash = [&](const HeldPicture& held, uint16_t colour) {
        ASSERT_TRUE(drawn.MayHold(held));
        drawn.MarkPicture(4, secondPiece);
        told.Set(40, 4, colour);
    };
    drawSplash(splash, 0xF800);
    told.Show();
    EXPECT_EQ(picture.At(40, 4), 0xFF0000u);

    drawn.ClearLater(fill);
    drawSplash(splash, 0xF800);
    told.Set(41, 4, 0x07E0);  // not told, and not looked at
    told.Show();
    EXPECT_EQ(picture.At(41, 4), 0u);

    drawn.ClearLater(fill);
    drawn.TakePending({0, 0, 100, 10}, fill);
    told.Show();
    EXPECT_EQ(picture.At(40, 4), 0u);

    drawSplash(splash, 0xF800);
    told.Show();
    EXPECT_EQ(picture.At(40, 4), 0xFF0000u);
    drawn.ClearLater(fill);
    HeldPicture repainted = splash;
    repainted.sourceContent = 8;
    drawSplash(repainted, 0x001F);
    told.Show();
    EXPECT_EQ(picture.At(40, 4), 0x0000FFu);
}

}  // namespace
