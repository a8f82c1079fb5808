/*
 * Builds what the graphics tests stand on: a window and Painter in a reset headless platform, BMP
 * files put together byte by byte, and raw 16-bit access to surfaces. The two BMP writers share
 * BmpHeaders for everything before the colour table and then append their rows from the bottom up.
 * The fixture's sheets are filled through WritePixels and kept in a list until TearDown releases
 * them.
 */
#include "GraphicsTestSupport.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/Host.h"
#include "support/Scratch.h"

namespace {

// Writes the low byte first, as BMP fields are stored: 40 in four bytes becomes 40, 0, 0, 0. The
// range must already exist in the vector, which is not grown here.
void PutLittle(std::vector<uint8_t>& bytes, size_t at, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Headers of an uncompressed bottom-up BMP with `tableEntries` colours in its table.
std::vector<uint8_t> BmpHeaders(int width, int height, int bitsPerPixel, int tableEntries,
                                uint32_t coloursUsedField, size_t pixelBytes) {
    // 14 bytes of file header, 40 of info header, then 4 bytes per table colour. The table is left
    // zeroed for the caller to fill, and fields not set below stay 0, among them the compression
    // field, where 0 means uncompressed.
    const size_t offset = 54 + 4 * static_cast<size_t>(tableEntries);
    std::vector<uint8_t> bytes(offset, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutLittle(bytes, 2, static_cast<uint32_t>(offset + pixelBytes), 4);
    PutLittle(bytes, 10, static_cast<uint32_t>(offset), 4);
    PutLittle(bytes, 14, 40, 4);
    PutLittle(bytes, 18, static_cast<uint32_t>(width), 4);
    // A positive height marks the rows as stored bottom-up, so the writers must append the last
    // row first.
    PutLittle(bytes, 22, static_cast<uint32_t>(height), 4);
    PutLittle(bytes, 26, 1, 2);
    PutLittle(bytes, 28, static_cast<uint32_t>(bitsPerPixel), 2);
    // Kept apart from tableEntries so that a test can store a count that differs from the table,
    // such as 0, which in a BMP stands for the full table of the bit depth.
    PutLittle(bytes, 46, coloursUsedField, 4);
    return bytes;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

platform::WindowHandle MakeTestWindow() {
    platform::WindowClass windowClass;
    windowClass.procedure = platform::DefWindowProc;
    windowClass.className = "Test Class";
    platform::RegisterWindowClass(windowClass);
    return platform::CreateWindowEx(0, "Test Class", "Test", platform::WS_POPUP, 0, 0, 800, 600,
                                    nullptr);
}

std::string TestFolder() { return ScratchFolder().string(); }

// A file that cannot be opened gives an empty vector, not a failure.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBmp24(const std::string& path, int width, int height,
                const std::vector<uint32_t>& pixels) {
    // BMP rows are padded to a multiple of 4 bytes: 150 pixels need 450 bytes and take 452. The
    // padding stays 0.
    const size_t rowBytes = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    std::vector<uint8_t> bytes = BmpHeaders(width, height, 24, 0, 0, rowBytes * height);
    for (int y = height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(rowBytes, 0);
        for (int x = 0; x < width; ++x) {
            const uint32_t rgb = pixels[static_cast<size_t>(y) * width + x];
            // The file stores blue, green, red, and blue is the low byte of 0xRRGGBB.
            row[3 * x] = static_cast<uint8_t>(rgb);
            row[3 * x + 1] = static_cast<uint8_t>(rgb >> 8);
            row[3 * x + 2] = static_cast<uint8_t>(rgb >> 16);
        }
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
    WriteFile(path, bytes);
}

void WriteBmp8(const std::string& path, int width, int height, const std::vector<uint32_t>& colours,
               const std::vector<uint8_t>& indices, uint32_t coloursUsedField) {
    // One byte per pixel with the same padding to 4, so a width of 5 takes 8 bytes.
    const size_t rowBytes = (static_cast<size_t>(width) + 3) & ~size_t{3};
    const int entries = static_cast<int>(colours.size());
    std::vector<uint8_t> bytes =
        BmpHeaders(width, height, 8, entries, coloursUsedField, rowBytes * height);
    // Table entries are blue, green, red and a fourth byte that stays 0; the first follows the 54
    // header bytes.
    for (int i = 0; i < entries; ++i) {
        bytes[54 + 4 * i] = static_cast<uint8_t>(colours[i]);
        bytes[54 + 4 * i + 1] = static_cast<uint8_t>(colours[i] >> 8);
        bytes[54 + 4 * i + 2] = static_cast<uint8_t>(colours[i] >> 16);
    }
    for (int y = height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(rowBytes, 0);
        for (int x = 0; x < width; ++x) row[x] = indices[static_cast<size_t>(y) * width + x];
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
    WriteFile(path, bytes);
}

// Locks and unlocks for every call, so it suits a few samples rather than whole pictures. The
// point is not checked and must lie on the surface.
uint16_t ReadPixel(platform::Surface* surface, int x, int y) {
    platform::SurfaceDesc desc;
    EXPECT_EQ(surface->Lock(&desc, platform::DDLOCK_WAIT), platform::Ok);
    // The pitch is in bytes, so the row is found with byte arithmetic before the cast to 16-bit
    // pixels.
    const auto* row =
        reinterpret_cast<const uint16_t*>(static_cast<uint8_t*>(desc.pixels) + y * desc.pitch);
    const uint16_t value = row[x];
    surface->Unlock();
    return value;
}

void WritePixels(platform::Surface* surface, int width, int height,
                 uint16_t (*valueAt)(int x, int y)) {
    platform::SurfaceDesc desc;
    ASSERT_EQ(surface->Lock(&desc, platform::DDLOCK_WAIT), platform::Ok);
    for (int y = 0; y < height; ++y) {
        auto* row =
            reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(desc.pixels) + y * desc.pitch);
        for (int x = 0; x < width; ++x) row[x] = valueAt(x, y);
    }
    surface->Unlock();
}

void CreatedPainterTest::CreatePainter(bool use555) {
    // The reset comes first, so the pixel format, window and Painter all belong to the fresh world
    // and nothing carries over from the test before.
    platform::host::ResetHeadless();
    platform::host::UsePixelFormat555(use555);
    window = MakeTestWindow();
    ASSERT_NE(window, nullptr);
    // The mode is given height first. The palette file does not exist, and Create must succeed all
    // the same.
    ASSERT_EQ(painter.Create(window, {600, 800, 16}, "no such palette.bmp"), PM_Ok);
}

void CreatedPainterTest::FillBackBuffer(uint16_t value) {
    // The value is handed over as two bytes, the low one as red and the high one as green: 0x0841
    // goes in as 0x41 and 0x08. A null rectangle means the whole buffer.
    ASSERT_EQ(painter.FillRect(nullptr, value & 0xFF, value >> 8, 0), 1);
}

platform::Surface* CreatedPainterTest::MakeSheet(int width, int height,
                                                 uint16_t (*valueAt)(int x, int y)) {
    platform::Surface* sheet = nullptr;
    EXPECT_EQ(painter.directDraw->CreateOffscreenSurface(width, height, &sheet), platform::Ok);
    // The function returns a value, so it cannot use ASSERT; callers check for null themselves.
    if (sheet == nullptr) return nullptr;
    // The fixture owns the surface from here on and TearDown releases it, so tests must not
    // release it themselves.
    sheets.push_back(sheet);
    WritePixels(sheet, width, height, valueAt);
    painter.SetSurfaceColorKey(sheet, 0, 0, 0);
    return sheet;
}
