#include "PixelStretcher.h"

#include <bit>
#include <cstddef>
#include <cstring>

namespace platform {
namespace {

// The source pixel under the centre of destination pixel `index`.
int Nearest(int index, int sourceSize, int destSize) {
    return static_cast<int>((int64_t{2} * index + 1) * sourceSize / (int64_t{2} * destSize));
}

struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;
    int destShift = 0;
};

Channel ChannelOf(uint32_t mask, int destShift) {
    return {mask, std::countr_zero(mask), std::popcount(mask), destShift};
}

// A channel of 4 to 8 bits widened to 8 by repeating its top bits, in place.
inline uint32_t Widen(uint32_t pixel, const Channel& channel) {
    const uint32_t value = (pixel & channel.mask) >> channel.shift;
    const uint32_t wide = (value << (8 - channel.bits)) | (value >> (2 * channel.bits - 8));
    return wide << channel.destShift;
}

struct Conversion {
    Channel red;
    Channel green;
    Channel blue;
    uint32_t fixedBits = 0;

    Conversion(const PixelFormat& format, const Pixel32Layout& layout)
        : red(ChannelOf(format.redMask, layout.redShift)),
          green(ChannelOf(format.greenMask, layout.greenShift)),
          blue(ChannelOf(format.blueMask, layout.blueShift)),
          fixedBits(layout.fixedBits) {}

    uint32_t operator()(uint32_t pixel) const {
        return Widen(pixel, red) | Widen(pixel, green) | Widen(pixel, blue) | fixedBits;
    }
};

// Kept free of aliasing doubts so that the compiler vectorises it.
template <typename SourcePixel>
void ConvertRow(const SourcePixel* __restrict from, uint32_t* __restrict to, int count,
                const Conversion conversion) {
    for (int x = 0; x < count; ++x) to[x] = conversion(from[x]);
}

void ConvertRow(const FrameView& frame, int row, uint32_t* to, const Conversion& conversion) {
    const auto* from = static_cast<const uint8_t*>(frame.pixels) + static_cast<ptrdiff_t>(row) * frame.pitch;
    if (frame.format.bitCount == 32)
        ConvertRow(reinterpret_cast<const uint32_t*>(from), to, frame.width, conversion);
    else
        ConvertRow(reinterpret_cast<const uint16_t*>(from), to, frame.width, conversion);
}

}  // namespace

uint32_t PixelStretcher::Convert(uint32_t pixel, const PixelFormat& format, const Pixel32Layout& layout) {
    return Conversion(format, layout)(pixel);
}

void PixelStretcher::MapColumns(int sourceWidth, int destWidth) {
    if (sourceWidth == mappedSourceWidth_ && destWidth == mappedDestWidth_) return;
    columns_.resize(static_cast<size_t>(destWidth));
    for (int x = 0; x < destWidth; ++x) columns_[static_cast<size_t>(x)] = Nearest(x, sourceWidth, destWidth);
    mappedSourceWidth_ = sourceWidth;
    mappedDestWidth_ = destWidth;
}

void PixelStretcher::Draw(const FrameView& frame, const PictureView& picture, const Rect& area) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0 || frame.width <= 0 || frame.height <= 0) return;
    const Conversion conversion(frame.format, picture.layout);
    const bool sameWidth = width == frame.width;
    if (!sameWidth) {
        MapColumns(frame.width, width);
        row_.resize(static_cast<size_t>(frame.width));
    }

    auto* destRows = static_cast<uint8_t*>(picture.pixels) + static_cast<ptrdiff_t>(area.top) * picture.pitch +
                     static_cast<ptrdiff_t>(area.left) * sizeof(uint32_t);
    int previousRow = -1;
    for (int y = 0; y < height; ++y) {
        auto* to = reinterpret_cast<uint32_t*>(destRows + static_cast<ptrdiff_t>(y) * picture.pitch);
        const int row = Nearest(y, frame.height, height);
        if (row == previousRow) {
            // A frame row shown twice: the row above already holds it.
            std::memcpy(to, destRows + static_cast<ptrdiff_t>(y - 1) * picture.pitch, width * sizeof(uint32_t));
            continue;
        }
        previousRow = row;
        if (sameWidth) {
            ConvertRow(frame, row, to, conversion);
            continue;
        }
        ConvertRow(frame, row, row_.data(), conversion);
        for (int x = 0; x < width; ++x) to[x] = row_[static_cast<size_t>(columns_[static_cast<size_t>(x)])];
    }
}

}  // namespace platform
