/*
 * Scales a 16- or 32-bit frame into a rectangle of a 32-bit picture by nearest-neighbour sampling.
 * Draw goes down the rectangle: it chooses the frame row, converts it to the picture's channel
 * layout, then spreads its columns with a map of source columns. When the widths are equal, the
 * conversion writes straight into the picture; otherwise it goes through row_ first. The column
 * map is kept between calls and rebuilt when either width changes. Converters and column pickers
 * are chosen by what the processor supports.
 */
#include "PixelStretcher.h"

#include <cstddef>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace platform {
namespace {

constexpr uint32_t Rgb565GreenMask = 0x07E0;

// The source pixel under the centre of destination pixel `index`.
int Nearest(int index, int sourceSize, int destSize) {
    // Doubling both sides keeps the half-pixel centre in whole numbers, and 64 bits keep the
    // product from overflowing. From 4 to 8 pixels, index 1 gives 3 * 4 / 16 = 0, index 2 gives 5
    // * 4 / 16 = 1 and index 7 gives 15 * 4 / 16 = 3. For an index below destSize the result stays
    // below sourceSize.
    return static_cast<int>((int64_t{2} * index + 1) * sourceSize / (int64_t{2} * destSize));
}

// The frame formats the display makes: channels from the top, red, green, blue.
template <typename PixelType, int Red, int Green, int Blue>
struct FrameFormat {
    using Pixel = PixelType;
    static constexpr int RedBits = Red;
    static constexpr int GreenBits = Green;
    static constexpr int BlueBits = Blue;
};
using Rgb565 = FrameFormat<uint16_t, 5, 6, 5>;
using Rgb555 = FrameFormat<uint16_t, 5, 5, 5>;
using Xrgb8888 = FrameFormat<uint32_t, 8, 8, 8>;

// A channel of 4 to 8 bits widened to 8 by repeating its top bits.
template <int Bits>
uint32_t Widen(uint32_t value) {
    // Repeating the top bits lets full intensity reach 255: for 5 bits, 31 becomes 248 | 7 = 255
    // and 16 becomes 128 | 4 = 132. With 8 bits the value passes unchanged. Fewer than 4 bits
    // would make the second shift count negative.
    return (value << (8 - Bits)) | (value >> (2 * Bits - 8));
}

template <int Bits>
uint32_t ChannelAt(uint32_t pixel, int lowestBit) {
    return (pixel >> lowestBit) & ((1u << Bits) - 1);
}

// Channel widths known at compile time let the compiler vectorise the loop.
template <class Format>
[[gnu::always_inline]] inline void ConvertPixels(const void* from, uint32_t* __restrict to,
                                                 int count, const Pixel32Layout layout) {
    // Blue sits at bit 0, so green starts at 5 or 8 and red at 11, 10 or 16, depending on the
    // format. The layout is taken by value so that writes through `to` cannot be suspected of
    // changing it inside the loop.
    constexpr int GreenLowest = Format::BlueBits;
    constexpr int RedLowest = Format::BlueBits + Format::GreenBits;
    const auto* __restrict pixels = static_cast<const typename Format::Pixel*>(from);
    for (int x = 0; x < count; ++x) {
        const uint32_t pixel = pixels[x];
        to[x] = Widen<Format::RedBits>(ChannelAt<Format::RedBits>(pixel, RedLowest))
                    << layout.redShift |
                Widen<Format::GreenBits>(ChannelAt<Format::GreenBits>(pixel, GreenLowest))
                    << layout.greenShift |
                Widen<Format::BlueBits>(ChannelAt<Format::BlueBits>(pixel, 0)) << layout.blueShift |
                layout.fixedBits;
    }
}

using RowConverter = void (*)(const void* from, uint32_t* to, int count,
                              const Pixel32Layout& layout);

template <class Format>
void ConvertRowPlain(const void* from, uint32_t* to, int count, const Pixel32Layout& layout) {
    ConvertPixels<Format>(from, to, count, layout);
}

#if defined(__x86_64__) || defined(__i386__)
// Two and four times as many pixels a step where the processor has the wider registers.
template <class Format>
[[gnu::target("avx2")]] void ConvertRowAvx2(const void* from, uint32_t* to, int count,
                                            const Pixel32Layout& layout) {
    // Forced inlining puts the shared loop inside this function, where it is compiled with this
    // function's instruction set.
    ConvertPixels<Format>(from, to, count, layout);
}

template <class Format>
[[gnu::target("avx512f,avx512bw")]] void ConvertRowAvx512(const void* from, uint32_t* to, int count,
                                                          const Pixel32Layout& layout) {
    ConvertPixels<Format>(from, to, count, layout);
}
#endif

template <class Format>
RowConverter ConverterFor() {
#if defined(__x86_64__) || defined(__i386__)
    // The widest set is asked for first: a processor with AVX-512BW also reports AVX2, so the
    // other order would never reach this version.
    if (__builtin_cpu_supports("avx512bw")) return ConvertRowAvx512<Format>;
    if (__builtin_cpu_supports("avx2")) return ConvertRowAvx2<Format>;
#endif
    return ConvertRowPlain<Format>;
}

// The bit count decides first and the masks of a 32-bit format are not looked at. Other formats
// are told apart by the green mask alone, and whatever is not 5-6-5 is read as 5-5-5.
RowConverter ConverterFor(const PixelFormat& format) {
    if (format.bitCount == 32) return ConverterFor<Xrgb8888>();
    return format.greenMask == Rgb565GreenMask ? ConverterFor<Rgb565>() : ConverterFor<Rgb555>();
}

void PickColumns(const uint32_t* __restrict row, const int* __restrict columns,
                 uint32_t* __restrict to, int count) {
    for (int x = 0; x < count; ++x) to[x] = row[columns[x]];
}

#if defined(__x86_64__) || defined(__i386__)
// Widening: each group of eight destination columns shows at most eight
// neighbouring frame columns, so one shuffle of those eight fills it.
// `offsets` holds each column's distance from its group's first column.
[[gnu::target("avx2")]] void PickColumnsInGroups(const uint32_t* row, const int* columns,
                                                 const int* offsets, uint32_t* to, int count) {
    int x = 0;
    for (; x + PixelStretcher::ColumnGroup <= count; x += PixelStretcher::ColumnGroup) {
        const __m256i offset = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(offsets + x));
        // Eight pixels are read even when the frame has fewer left, which is why Draw makes row_
        // one group longer than the frame. Going from 10 to 16 columns, the second group starts at
        // column 5 and reads 5 to 12; its offsets are 0, 0, 1, 2, 2, 3, 4, 4.
        const __m256i pixels =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + columns[x]));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x),
                            _mm256_permutevar8x32_epi32(pixels, offset));
    }
    // Columns that do not fill a group are copied singly, so nothing is written to the right of
    // the area.
    PickColumns(row, columns + x, to + x, count - x);
}
#endif

// The pitch counts bytes, not pixels, and the product is formed in ptrdiff_t so that a large frame
// does not overflow int.
const void* RowOf(const FrameView& frame, int row) {
    return static_cast<const uint8_t*>(frame.pixels) + static_cast<ptrdiff_t>(row) * frame.pitch;
}

}  // namespace

uint32_t PixelStretcher::Convert(uint32_t pixel, const PixelFormat& format,
                                 const Pixel32Layout& layout) {
    // A 16-bit converter reads two bytes through its pointer, so it needs a real 16-bit copy;
    // pointing it at the 32-bit value would depend on byte order.
    const auto pixel16 = static_cast<uint16_t>(pixel);
    uint32_t converted = 0;
    ConverterFor(format)(format.bitCount == 32 ? static_cast<const void*>(&pixel) : &pixel16,
                         &converted, 1, layout);
    return converted;
}

void PixelStretcher::MapColumns(int sourceWidth, int destWidth) {
    if (sourceWidth == mappedSourceWidth_ && destWidth == mappedDestWidth_) return;
    columns_.resize(static_cast<size_t>(destWidth));
    offsets_.resize(static_cast<size_t>(destWidth));
    for (size_t x = 0; x < columns_.size(); ++x) {
        columns_[x] = Nearest(static_cast<int>(x), sourceWidth, destWidth);
        // The group's first column has a lower or equal index, so it is already filled in when it
        // is read here.
        offsets_[x] = columns_[x] - columns_[x - x % ColumnGroup];
    }
    pickInGroups_ = false;
#if defined(__x86_64__) || defined(__i386__)
    // When shrinking, eight destination columns can span more than eight source columns: 16 to 8
    // gives offsets up to 14, while the shuffle can only choose among 0 to 7.
    pickInGroups_ = destWidth >= sourceWidth && __builtin_cpu_supports("avx2");
#endif
    mappedSourceWidth_ = sourceWidth;
    mappedDestWidth_ = destWidth;
}

// The right and bottom edges of the area are exclusive. Nothing is clipped here, so the area must
// lie within the picture.
void PixelStretcher::Draw(const FrameView& frame, const PictureView& picture, const Rect& area) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0 || frame.width <= 0 || frame.height <= 0) return;
    const RowConverter convert = ConverterFor(frame.format);
    const bool sameWidth = width == frame.width;
    if (!sameWidth) {
        MapColumns(frame.width, width);
        // Room for a whole group read from the row's last columns.
        row_.resize(static_cast<size_t>(frame.width) + ColumnGroup);
    }

    auto* destRows = static_cast<uint8_t*>(picture.pixels) +
                     static_cast<ptrdiff_t>(area.top) * picture.pitch +
                     static_cast<ptrdiff_t>(area.left) * sizeof(uint32_t);
    // No frame row is -1, so the first row is always converted. Later row numbers never decrease,
    // so comparing with the previous one finds every repeat: 2 rows stretched to 4 give 0, 0, 1,
    // 1.
    int previousRow = -1;
    for (int y = 0; y < height; ++y) {
        auto* to =
            reinterpret_cast<uint32_t*>(destRows + static_cast<ptrdiff_t>(y) * picture.pitch);
        const int row = Nearest(y, frame.height, height);
        if (row == previousRow) {
            // A frame row shown twice: the row above already holds it.
            std::memcpy(to, destRows + static_cast<ptrdiff_t>(y - 1) * picture.pitch,
                        width * sizeof(uint32_t));
            continue;
        }
        previousRow = row;
        if (sameWidth) {
            convert(RowOf(frame, row), to, frame.width, picture.layout);
            continue;
        }
        convert(RowOf(frame, row), row_.data(), frame.width, picture.layout);
#if defined(__x86_64__) || defined(__i386__)
        if (pickInGroups_) {
            PickColumnsInGroups(row_.data(), columns_.data(), offsets_.data(), to, width);
            continue;
        }
#endif
        PickColumns(row_.data(), columns_.data(), to, width);
    }
}

}  // namespace platform
