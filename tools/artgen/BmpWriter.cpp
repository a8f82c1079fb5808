/*
 * Builds a whole BMP file in memory and writes it in one go. Both writers start with the shared
 * headers, then append the pixel rows from the bottom up, each padded to four bytes; the 8-bit one
 * puts its colour table in between. The image size given to the headers must match the bytes
 * appended, since the file size and data offset are computed beforehand.
 */
#include <cstdio>

#include "Bitmap.h"

namespace {

// Low byte first, as BMP requires: 0x1234 becomes 34 12.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// File header and 40-byte information header.
std::vector<uint8_t> Headers(int width, int height, int bitsPerPixel, uint32_t paletteBytes,
                             uint32_t imageBytes) {
    std::vector<uint8_t> out;
    // 14 bytes of file header plus 40 of information header; the pixels start after the palette,
    // at 54 or at 1078.
    const uint32_t dataOffset = 54 + paletteBytes;
    out.push_back('B');
    out.push_back('M');
    Put32(out, dataOffset + imageBytes);
    Put32(out, 0);
    Put32(out, dataOffset);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(height));  // positive: bottom-up
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(bitsPerPixel));
    Put32(out, 0);  // no compression
    Put32(out, imageBytes);
    Put32(out, 2835);  // 72 dpi
    Put32(out, 2835);
    Put32(out, paletteBytes ? 256 : 0);
    Put32(out, 0);
    return out;
}

bool WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
        return false;
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The close comes first in the condition, so the file is closed even after a short write. Its
    // result counts because buffered bytes may fail only then.
    return std::fclose(file) == 0 && ok;
}

size_t RowBytes(int width, int bytesPerPixel) {
    // Rounds up to a multiple of four: 5 pixels take 16 bytes at 3 bytes each and 8 at 1 byte
    // each.
    return (static_cast<size_t>(width) * bytesPerPixel + 3) & ~size_t(3);
}

}  // namespace

bool WriteBmp24(const std::string& path, const Bitmap& bitmap) {
    const size_t row = RowBytes(bitmap.width, 3);
    std::vector<uint8_t> out =
        Headers(bitmap.width, bitmap.height, 24, 0, static_cast<uint32_t>(row * bitmap.height));
    for (int y = bitmap.height - 1; y >= 0; --y) {
        const size_t start = out.size();
        for (int x = 0; x < bitmap.width; ++x) {
            const uint8_t* p = bitmap.At(x, y);
            out.push_back(p[2]);
            out.push_back(p[1]);
            out.push_back(p[0]);
        }
        // Fills the row up with zero bytes.
        out.resize(start + row, 0);
    }
    return WriteAll(path, out);
}

bool WriteBmp8(const std::string& path, int width, int height, const std::vector<uint8_t>& indices,
               const uint8_t palette[256][3]) {
    const size_t row = RowBytes(width, 1);
    std::vector<uint8_t> out = Headers(width, height, 8, 1024, static_cast<uint32_t>(row * height));
    for (int i = 0; i < 256; ++i) {
        out.push_back(palette[i][2]);
        out.push_back(palette[i][1]);
        out.push_back(palette[i][0]);
        // The fourth byte of an entry is reserved; 256 entries of 4 bytes make the 1024 passed
        // above.
        out.push_back(0);
    }
    for (int y = height - 1; y >= 0; --y) {
        const size_t start = out.size();
        // The indices must hold width * height values, top row first.
        for (int x = 0; x < width; ++x) out.push_back(indices[static_cast<size_t>(y) * width + x]);
        out.resize(start + row, 0);
    }
    return WriteAll(path, out);
}
