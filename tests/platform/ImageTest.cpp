/*
 * Loads BMP files, copies them into surfaces and compares the pixels with the formulas the
 * fixtures were made from. Most tests go through Load, which turns a path into an image, copies it
 * to a surface of the same size and releases the image, leaving the surface for the test to
 * release. Damaged and top-down variants are made by editing the bytes of a good fixture and
 * writing them to the scratch folder. The remaining tests hold the image themselves, to copy it to
 * other pixel formats, to a larger surface, or after a forced failure.
 */
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "support/Scratch.h"

using namespace platform;
using platformtest::DisplayTest;
using platformtest::PixelAt;

namespace {

const std::string fixtures = QN_FIXTURE_DIR;

// Channels run from 0 to 255. ManyColours stays inside that range over the largest fixture, 9 x 4:
// its last pixel, (8, 3), gives 10 + 192 = 202, 20 + 150 = 170 and 230 - 160 - 27 = 43.
struct Rgb {
    int r, g, b;
};
// The colours the fixture pictures were written with.
Rgb ManyColours(int x, int y) { return {10 + 24 * x, 20 + 50 * y, 230 - 20 * x - 9 * y}; }
// A checkerboard, for the depth that has only two palette entries: (0, 0) is {200, 30, 10} and (1,
// 0) is {10, 30, 200}.
Rgb TwoColours(int x, int y) { return (x + y) % 2 ? Rgb{10, 30, 200} : Rgb{200, 30, 10}; }

std::vector<char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reusing a name replaces the earlier file. The stream is closed when the statement ends, so the
// loader sees every byte once the path is returned.
std::string WriteBytes(const std::string& name, const std::vector<char>& bytes) {
    const std::string path = (ScratchFolder() / name).string();
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// Copied with memcpy because header fields such as those at 10, 18 and 22 are not aligned for an
// int32_t. BMP stores them low byte first, so this relies on a little-endian machine. The caller
// must make sure that four bytes exist at `at`.
int32_t Field(const std::vector<char>& bytes, size_t at) {
    int32_t value;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

// The same picture stored top row first: negative height, rows reversed.
std::string TopDownCopyOf(const std::string& path) {
    std::vector<char> bytes = ReadBytes(path);
    // In a BMP header the start of the pixels is at byte 10, the width at 18, the height at 22 and
    // the bits per pixel at 28.
    const int32_t offset = Field(bytes, 10), width = Field(bytes, 18), height = Field(bytes, 22);
    const int32_t bitCount = static_cast<uint8_t>(bytes[28]);
    // BMP rows are padded to a multiple of four bytes. Nine pixels of 24 bits are 216 bits; (216 +
    // 31) / 32 is 7, times 4 gives 28 bytes, that is 27 of colour and one of padding.
    const size_t rowBytes = (static_cast<size_t>(width) * bitCount + 31) / 32 * 4;
    // Rows are read from `bytes` and written to `flipped`; within a single buffer the second half
    // would copy rows that had already been replaced.
    std::vector<char> flipped = bytes;
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(flipped.data() + offset + y * rowBytes,
                    bytes.data() + offset + (height - 1 - y) * rowBytes, rowBytes);
    const int32_t negative = -height;
    std::memcpy(flipped.data() + 22, &negative, 4);
    return WriteBytes("quarnet-topdown.bmp", flipped);
}

class Images : public DisplayTest {
protected:
    void SetUp() override {
        host::ResetHeadless();
        Open(32);
    }  // 8 bits a channel: the colours exactly as read

    // Loads `path` and copies it into a fresh surface of its size.
    Surface* Load(const std::string& path, Result* result = nullptr) {
        Image* image = nullptr;
        const Result loaded = LoadBitmapImage(path.c_str(), &image);
        if (result != nullptr) *result = loaded;
        if (Failed(loaded)) {
            // A failed load must leave the pointer null, so there is nothing to release on this
            // path.
            EXPECT_EQ(image, nullptr);
            return nullptr;
        }
        Surface* surface = MakeSurface(image->Width(), image->Height());
        EXPECT_EQ(surface->CopyFromImage(image), Ok);
        image->Release();
        return surface;
    }

    void ExpectColours(Surface* surface, int width, int height, Rgb (*colour)(int, int)) {
        SurfaceDesc desc;
        // An ASSERT in a helper returns from the helper only. Checking the size first keeps the
        // loop from reading pixels outside a surface that came out too small.
        ASSERT_EQ(surface->GetSurfaceDesc(&desc), Ok);
        ASSERT_EQ(desc.width, width);
        ASSERT_EQ(desc.height, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Rgb c = colour(x, y);
                // At 32 bits a pixel is 0x00RRGGBB, and comparing the whole value also requires
                // the top byte to be zero.
                EXPECT_EQ(PixelAt<uint32_t>(surface, x, y),
                          static_cast<uint32_t>(c.r << 16 | c.g << 8 | c.b))
                    << x << "," << y;
            }
    }
};

TEST_F(Images, ReadsEveryDepthImageMagickWrites) {
    // The picture sizes suit the depths: 5 x 3 gives 15 different colours, which fit the 16
    // palette entries of 4 bits, while the 36 colours of 9 x 4 need at least 8 bits.
    const struct {
        const char* file;
        int width, height;
        Rgb (*colour)(int, int);
    } cases[] = {
        {"bits1.bmp", 5, 2, TwoColours},   {"bits4.bmp", 5, 3, ManyColours},
        {"bits8.bmp", 9, 4, ManyColours},  {"bits8rle.bmp", 9, 4, ManyColours},
        {"bits24.bmp", 9, 4, ManyColours}, {"bits32.bmp", 9, 4, ManyColours},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Surface* surface = Load(fixtures + "/" + c.file);
        ASSERT_NE(surface, nullptr);
        ExpectColours(surface, c.width, c.height, c.colour);
        surface->Release();
    }
}

TEST_F(Images, ReadsTopDownRows) {
    Surface* surface = Load(TopDownCopyOf(fixtures + "/bits24.bmp"));
    ASSERT_NE(surface, nullptr);
    // A reader that ignored the sign of the height would show the rows upside down, with (10, 170,
    // 203) at the top left instead of (10, 20, 230).
    ExpectColours(surface, 9, 4, ManyColours);
    surface->Release();
}

// The file with its header's sides changed: it is refused before anything
// is set aside for the picture it claims to be.
std::vector<char> Claiming(std::vector<char> bytes, int32_t width, int32_t height) {
    // `bytes` is a copy, so the caller's good file stays as it was for the other cases.
    std::memcpy(bytes.data() + 18, &width, 4);
    std::memcpy(bytes.data() + 22, &height, 4);
    return bytes;
}

TEST_F(Images, BrokenFilesFailCleanly) {
    const std::vector<char> whole = ReadBytes(fixtures + "/bits24.bmp");
    // Guards the slices below, which take 30 bytes from the front and drop 40 from the end, and
    // stops the test early if the fixture could not be read.
    ASSERT_GT(whole.size(), 100u);
    const struct {
        const char* name;
        std::vector<char> bytes;
    } cases[] = {
        {"header cut", std::vector<char>(whole.begin(), whole.begin() + 30)},
        {"pixels cut", std::vector<char>(whole.begin(), whole.end() - 40)},
        {"empty", {}},
        {"not a picture", std::vector<char>(200, 'x')},
        {"claims 65287 x 65531 pixels", Claiming(whole, 65287, 65531)},
    };
    for (const auto& c : cases) {
        Result result = Ok;
        EXPECT_EQ(Load(WriteBytes("quarnet-broken.bmp", c.bytes), &result), nullptr) << c.name;
        EXPECT_EQ(result, ErrBadFormat) << c.name;
    }
    Result result = Ok;
    // A file that is not there must be told apart from one that is damaged.
    EXPECT_EQ(Load("data\\no-such-picture.bmp", &result), nullptr);
    EXPECT_EQ(result, ErrNotFound);
}

// The start of a PNG of 640 x 480: read as a BMP header, its sides would
// claim a picture far larger than any, which is not what is wrong with it.
TEST_F(Images, APngUnderABmpNameIsSaidNotToBeABmp) {
    const char start[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x02\x80\0\0\x01\xe0\x08\x06\0\0\0";
    // The data contains zero bytes, so its length comes from sizeof; the 1 taken off is the
    // terminator the literal adds.
    const std::string path =
        WriteBytes("quarnet-renamed.bmp", std::vector<char>(start, start + sizeof start - 1));
    testing::internal::CaptureStderr();
    Result result = Ok;
    EXPECT_EQ(Load(path, &result), nullptr);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, ErrBadFormat);
    // The whole output is compared, so a second message about the picture's size would fail the
    // test too.
    EXPECT_EQ(said, path + ": not a BMP file\n");
}

TEST_F(Images, CopyConvertsByTruncation) {
    Image* image = nullptr;
    ASSERT_EQ(LoadBitmapImage((fixtures + "/bits24.bmp").c_str(), &image), Ok);
    const Rgb c = ManyColours(8, 3);  // (202, 170, 43)
    for (bool use555 : {false, true}) {
        // The image was loaded under the 32-bit display and is copied after that display has
        // closed, so it has to outlive it.
        Close();
        host::ResetHeadless();
        host::UsePixelFormat555(use555);
        Open(16);
        Surface* surface = MakeSurface(9, 4);
        ASSERT_EQ(surface->CopyFromImage(image), Ok);
        // Low bits are cut off, not rounded. (202, 170, 43) becomes 25, 21, 5 in 5-5-5, which
        // packs to 0x66A5, and 25, 42, 5 in 5-6-5, which packs to 0xCD45.
        const uint16_t expected = use555 ? ((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3))
                                         : ((c.r >> 3) << 11 | (c.g >> 2) << 5 | (c.b >> 3));
        EXPECT_EQ(PixelAt(surface, 8, 3), expected) << (use555 ? "5-5-5" : "5-6-5");
        surface->Release();
    }
    image->Release();
}

TEST_F(Images, CopyFillsTheTopLeftOfALargerSurface) {
    Image* image = nullptr;
    ASSERT_EQ(LoadBitmapImage((fixtures + "/bits24.bmp").c_str(), &image), Ok);
    Surface* surface = MakeSurface(12, 6);
    // The fill gives every pixel a known value, so (9, 0), just right of the picture, and (0, 4),
    // just below it, show that the copy neither stretches nor clears the rest.
    ASSERT_EQ(surface->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, 0x00010203), Ok);
    ASSERT_EQ(surface->CopyFromImage(image), Ok);
    EXPECT_EQ(PixelAt<uint32_t>(surface, 0, 0), 0x000A14E6u);  // (10, 20, 230)
    EXPECT_EQ(PixelAt<uint32_t>(surface, 9, 0), 0x00010203u);
    EXPECT_EQ(PixelAt<uint32_t>(surface, 0, 4), 0x00010203u);
    surface->Release();
    image->Release();
}

TEST_F(Images, LoadingAndCopyingCanBeMadeToFail) {
    const std::string path = fixtures + "/bits24.bmp";
    Image* image = nullptr;
    FailNext(Op::LoadImage, ErrOutOfMemory);
    EXPECT_EQ(LoadBitmapImage(path.c_str(), &image), ErrOutOfMemory);
    EXPECT_EQ(image, nullptr);
    ASSERT_EQ(LoadBitmapImage(path.c_str(), &image), Ok);
    Surface* surface = MakeSurface(9, 4);
    FailNext(Op::CopyImageToSurface, ErrSurfaceLost);
    EXPECT_EQ(surface->CopyFromImage(image), ErrSurfaceLost);
    // The forced failure is used up by one call, and the same image and surface must still work
    // afterwards.
    EXPECT_EQ(surface->CopyFromImage(image), Ok);
    surface->Release();
    image->Release();
}

}  // namespace
