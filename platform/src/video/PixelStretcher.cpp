#include "video/PixelStretcher.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "video/FrameChanges.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace platform {
namespace {

constexpr uint32_t Rgb565GreenMask = 0x07E0;
// A run of a piece or more (a star's, a craft's) goes past the cache: the
// window's picture is cold when a frame is presented, after the frame's
// sleep, and a store that fills whole lines need not read them first. In the
// real program this took a third off the title's presenting.
constexpr int StreamedPixels = 32;
// The wide registers pay only over a long row.
constexpr int WideRegisterPixels = 256;

// The source pixel under the centre of destination pixel `index`.
int Nearest(int index, int sourceSize, int destSize) {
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

using Store = PixelStretcher::Store;
using RowConverter = PixelStretcher::RowConverter;

template <class Format>
void ConvertRowPlain(const void* from, uint32_t* to, int count, const Pixel32Layout& layout,
                     Store) {
    ConvertPixels<Format>(from, to, count, layout);
}

#if defined(__x86_64__) || defined(__i386__)
// Two and four times as many pixels a step where the processor has the wider registers.
template <class Format>
[[gnu::target("avx2")]] void ConvertRowAvx2(const void* from, uint32_t* to, int count,
                                            const Pixel32Layout& layout, Store) {
    ConvertPixels<Format>(from, to, count, layout);
}

// Sixteen 16-bit pixels a step: the channels are widened in 16-bit lanes and
// only then interleaved into 32-bit pixels, half the work of widening each
// pixel to 32 bits first. A shift by 16 or more empties a 16-bit lane, which
// leaves out the channels that belong to the other half of the pixel.
template <int Bits>
[[gnu::target("avx2")]] __m256i Widen16(__m256i pixels, int lowestBit) {
    const __m256i channel = _mm256_and_si256(_mm256_srl_epi16(pixels, _mm_cvtsi32_si128(lowestBit)),
                                             _mm256_set1_epi16((1 << Bits) - 1));
    return _mm256_or_si256(_mm256_slli_epi16(channel, 8 - Bits),
                           _mm256_srli_epi16(channel, 2 * Bits - 8));
}

// The channel's share of the pixel's low (half 0) or high (half 1) 16 bits.
[[gnu::target("avx2")]] __m256i PlaceInHalf(__m256i channel, int shift, int half) {
    const int inHalf = shift - 16 * half;
    const int count = inHalf >= 0 && inHalf < 16 ? inHalf : 16;
    return _mm256_sll_epi16(channel, _mm_cvtsi32_si128(count));
}

// Bits `first`..`first + Bits - 1` of each 16-bit lane moved to start at `to`.
template <int First, int Bits, int To>
[[gnu::target("avx2")]] __m256i MoveBits(__m256i pixels) {
    constexpr int mask = ((1 << Bits) - 1) << To;
    const __m256i moved =
        To >= First ? _mm256_slli_epi16(pixels, To - First) : _mm256_srli_epi16(pixels, First - To);
    return _mm256_and_si256(moved, _mm256_set1_epi16(static_cast<int16_t>(mask)));
}

// A channel of `Bits` at bit `Lowest` of each lane, widened to the 8 bits
// from `To` on: the channel at the top, its own top bits repeated below.
template <int Lowest, int Bits, int To>
[[gnu::target("avx2")]] __m256i WidenTo(__m256i pixels) {
    return _mm256_or_si256(MoveBits<Lowest, Bits, To + 8 - Bits>(pixels),
                           MoveBits<Lowest + 2 * Bits - 8, 8 - Bits, To>(pixels));
}

// The window's usual order (blue in the lowest byte, then green, then red):
// the low 16 bits of each 32-bit pixel are green and blue, the high ones red
// and the fixed bits, each built with two shifts a channel.
template <class Format>
[[gnu::target("avx2")]] void ConvertRow16InWindowOrder(const uint16_t* pixels, uint32_t* to,
                                                       int count, const Pixel32Layout& layout,
                                                       Store store) {
    constexpr int Step = 16;
    constexpr int GreenLowest = Format::BlueBits;
    constexpr int RedLowest = Format::BlueBits + Format::GreenBits;
    const __m256i fixedLow = _mm256_set1_epi16(static_cast<int16_t>(layout.fixedBits & 0xFFFF));
    const __m256i fixedHigh = _mm256_set1_epi16(static_cast<int16_t>(layout.fixedBits >> 16));
    // From its first pixel on a 32-byte boundary.
    const bool stream = store == Store::PastCache && count >= StreamedPixels &&
                        (reinterpret_cast<uintptr_t>(to) & 3) == 0;
    int x = 0;
    if (stream) {
        x = static_cast<int>((32 - (reinterpret_cast<uintptr_t>(to) & 31)) & 31) / 4;
        ConvertPixels<Format>(pixels, to, x, layout);
    }
    for (; x + Step <= count; x += Step) {
        // Pixels 0-3, 8-11, 4-7, 12-15, so that interleaving within each
        // 128-bit half gives 0-7 and 8-15.
        const __m256i pixel = _mm256_permute4x64_epi64(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + x)), 0xD8);
        const __m256i low =
            _mm256_or_si256(_mm256_or_si256(WidenTo<0, Format::BlueBits, 0>(pixel),
                                            WidenTo<GreenLowest, Format::GreenBits, 8>(pixel)),
                            fixedLow);
        const __m256i high =
            _mm256_or_si256(WidenTo<RedLowest, Format::RedBits, 0>(pixel), fixedHigh);
        const __m256i first = _mm256_unpacklo_epi16(low, high);
        const __m256i second = _mm256_unpackhi_epi16(low, high);
        auto* out = reinterpret_cast<__m256i*>(to + x);
        if (stream) {
            _mm256_stream_si256(out, first);
            _mm256_stream_si256(out + 1, second);
        } else {
            _mm256_storeu_si256(out, first);
            _mm256_storeu_si256(out + 1, second);
        }
    }
    ConvertPixels<Format>(pixels + x, to + x, count - x, layout);
}

template <class Format>
[[gnu::target("avx2")]] void ConvertRow16Avx2(const void* from, uint32_t* to, int count,
                                              const Pixel32Layout& layout, Store store) {
    static_assert(sizeof(typename Format::Pixel) == 2, "for 16-bit pixels");
    constexpr int Step = 16;
    constexpr int GreenLowest = Format::BlueBits;
    constexpr int RedLowest = Format::BlueBits + Format::GreenBits;
    const auto* pixels = static_cast<const uint16_t*>(from);
    if (layout.blueShift == 0 && layout.greenShift == 8 && layout.redShift == 16)
        return ConvertRow16InWindowOrder<Format>(pixels, to, count, layout, store);
    const __m256i fixedLow = _mm256_set1_epi16(static_cast<int16_t>(layout.fixedBits & 0xFFFF));
    const __m256i fixedHigh = _mm256_set1_epi16(static_cast<int16_t>(layout.fixedBits >> 16));
    int x = 0;
    for (; x + Step <= count; x += Step) {
        const __m256i pixel = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + x));
        const __m256i red = Widen16<Format::RedBits>(pixel, RedLowest);
        const __m256i green = Widen16<Format::GreenBits>(pixel, GreenLowest);
        const __m256i blue = Widen16<Format::BlueBits>(pixel, 0);
        __m256i halves[2];
        for (int half = 0; half < 2; ++half)
            halves[half] =
                _mm256_or_si256(_mm256_or_si256(PlaceInHalf(red, layout.redShift, half),
                                                PlaceInHalf(green, layout.greenShift, half)),
                                _mm256_or_si256(PlaceInHalf(blue, layout.blueShift, half),
                                                half == 0 ? fixedLow : fixedHigh));
        // Interleaving works within each 128-bit half of the registers:
        // pixels 0-3 and 8-11, then 4-7 and 12-15.
        const __m256i first = _mm256_unpacklo_epi16(halves[0], halves[1]);
        const __m256i second = _mm256_unpackhi_epi16(halves[0], halves[1]);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x),
                            _mm256_permute2x128_si256(first, second, 0x20));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x + 8),
                            _mm256_permute2x128_si256(first, second, 0x31));
    }
    ConvertPixels<Format>(pixels + x, to + x, count - x, layout);
}

// The same in 512-bit registers, thirty-two pixels a step.
template <int First, int Bits, int To>
[[gnu::target("avx512f,avx512bw")]] __m512i MoveBits512(__m512i pixels) {
    constexpr int mask = ((1 << Bits) - 1) << To;
    const __m512i moved =
        To >= First ? _mm512_slli_epi16(pixels, To - First) : _mm512_srli_epi16(pixels, First - To);
    return _mm512_and_si512(moved, _mm512_set1_epi16(static_cast<int16_t>(mask)));
}

template <int Lowest, int Bits, int To>
[[gnu::target("avx512f,avx512bw")]] __m512i WidenTo512(__m512i pixels) {
    return _mm512_or_si512(MoveBits512<Lowest, Bits, To + 8 - Bits>(pixels),
                           MoveBits512<Lowest + 2 * Bits - 8, 8 - Bits, To>(pixels));
}

template <class Format>
[[gnu::target("avx512f,avx512bw")]] void ConvertRow16Avx512(const void* from, uint32_t* to,
                                                            int count, const Pixel32Layout& layout,
                                                            Store store) {
    if (layout.blueShift != 0 || layout.greenShift != 8 || layout.redShift != 16 ||
        count < WideRegisterPixels)
        return ConvertRow16Avx2<Format>(from, to, count, layout, store);
    constexpr int Step = 32;
    constexpr int GreenLowest = Format::BlueBits;
    constexpr int RedLowest = Format::BlueBits + Format::GreenBits;
    const auto* pixels = static_cast<const uint16_t*>(from);
    const __m512i fixedLow = _mm512_set1_epi16(static_cast<int16_t>(layout.fixedBits & 0xFFFF));
    const __m512i fixedHigh = _mm512_set1_epi16(static_cast<int16_t>(layout.fixedBits >> 16));
    // Each 128-bit lane gets pixels 4k-4k+3 and 16+4k-16+4k+3, so that
    // interleaving within the lanes gives 0-15 and 16-31.
    const __m512i order = _mm512_set_epi64(7, 3, 6, 2, 5, 1, 4, 0);
    const bool stream = store == Store::PastCache && count >= StreamedPixels &&
                        (reinterpret_cast<uintptr_t>(to) & 3) == 0;
    int x = 0;
    if (stream) {
        x = static_cast<int>((64 - (reinterpret_cast<uintptr_t>(to) & 63)) & 63) / 4;
        ConvertPixels<Format>(pixels, to, x, layout);
    }
    for (; x + Step <= count; x += Step) {
        // (The masked form: GCC 12 warns of the plain one's undefined start.)
        const __m512i pixel =
            _mm512_maskz_permutexvar_epi64(0xFF, order, _mm512_loadu_si512(pixels + x));
        const __m512i low =
            _mm512_or_si512(_mm512_or_si512(WidenTo512<0, Format::BlueBits, 0>(pixel),
                                            WidenTo512<GreenLowest, Format::GreenBits, 8>(pixel)),
                            fixedLow);
        const __m512i high =
            _mm512_or_si512(WidenTo512<RedLowest, Format::RedBits, 0>(pixel), fixedHigh);
        const __m512i first = _mm512_unpacklo_epi16(low, high);
        const __m512i second = _mm512_unpackhi_epi16(low, high);
        if (stream) {
            _mm512_stream_si512(reinterpret_cast<__m512i*>(to + x), first);
            _mm512_stream_si512(reinterpret_cast<__m512i*>(to + x + 16), second);
        } else {
            _mm512_storeu_si512(to + x, first);
            _mm512_storeu_si512(to + x + 16, second);
        }
    }
    ConvertRow16InWindowOrder<Format>(pixels + x, to + x, count - x, layout, Store::InCache);
}

template <class Format>
[[gnu::target("avx512f,avx512bw")]] void ConvertRowAvx512(const void* from, uint32_t* to, int count,
                                                          const Pixel32Layout& layout, Store) {
    ConvertPixels<Format>(from, to, count, layout);
}
#endif

template <class Format>
RowConverter ConverterFor() {
#if defined(__x86_64__) || defined(__i386__)
    if constexpr (sizeof(typename Format::Pixel) == 2) {
        if (__builtin_cpu_supports("avx512bw")) return ConvertRow16Avx512<Format>;
        if (__builtin_cpu_supports("avx2")) return ConvertRow16Avx2<Format>;
    }
    if (__builtin_cpu_supports("avx512bw")) return ConvertRowAvx512<Format>;
    if (__builtin_cpu_supports("avx2")) return ConvertRowAvx2<Format>;
#endif
    return ConvertRowPlain<Format>;
}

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
        const __m256i pixels =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + columns[x]));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x),
                            _mm256_permutevar8x32_epi32(pixels, offset));
    }
    PickColumns(row, columns + x, to + x, count - x);
}
#endif

const uint8_t* RowOf(const FrameView& frame, int row) {
    return static_cast<const uint8_t*>(frame.pixels) + static_cast<ptrdiff_t>(row) * frame.pitch;
}

}  // namespace

uint32_t PixelStretcher::Convert(uint32_t pixel, const PixelFormat& format,
                                 const Pixel32Layout& layout) {
    const auto pixel16 = static_cast<uint16_t>(pixel);
    uint32_t converted = 0;
    ConverterFor(format)(format.bitCount == 32 ? static_cast<const void*>(&pixel) : &pixel16,
                         &converted, 1, layout, Store::InCache);
    return converted;
}

void PixelStretcher::MapColumns(int sourceWidth, int destWidth) {
    if (sourceWidth == mappedSourceWidth_ && destWidth == mappedDestWidth_) return;
    columns_.resize(static_cast<size_t>(destWidth));
    offsets_.resize(static_cast<size_t>(destWidth));
    for (size_t x = 0; x < columns_.size(); ++x) {
        columns_[x] = Nearest(static_cast<int>(x), sourceWidth, destWidth);
        offsets_[x] = columns_[x] - columns_[x - x % ColumnGroup];
    }
    // Columns only grow from left to right, so each frame column's first
    // destination column is where the first column at or past it lands.
    firstDestination_.resize(static_cast<size_t>(sourceWidth) + 1);
    int x = 0;
    for (int column = 0; column <= sourceWidth; ++column) {
        while (x < destWidth && columns_[static_cast<size_t>(x)] < column) ++x;
        firstDestination_[static_cast<size_t>(column)] = x;
    }
    pickInGroups_ = false;
#if defined(__x86_64__) || defined(__i386__)
    pickInGroups_ = destWidth >= sourceWidth && __builtin_cpu_supports("avx2");
#endif
    mappedSourceWidth_ = sourceWidth;
    mappedDestWidth_ = destWidth;
}

void PixelStretcher::DrawSpan(const uint8_t* frameRow, int bytesPerPixel, uint32_t* to,
                              ColumnSpan span, const Pixel32Layout& layout) {
    if (mappedDestWidth_ == mappedSourceWidth_) {
        convert_(frameRow + static_cast<ptrdiff_t>(span.first) * bytesPerPixel, to + span.first,
                 span.end - span.first, layout, Store::PastCache);
        rowWritten_.push_back(span);
        return;
    }
    int first = firstDestination_[static_cast<size_t>(span.first)];
    const int end = firstDestination_[static_cast<size_t>(span.end)];
    if (first >= end) return;  // narrowed away
    // Groups of columns are picked from their group's first column on.
    if (pickInGroups_) first -= first % ColumnGroup;
    const int fromColumn = columns_[static_cast<size_t>(first)];
    const int toColumn = columns_[static_cast<size_t>(end) - 1] + 1;
    convert_(frameRow + static_cast<ptrdiff_t>(fromColumn) * bytesPerPixel,
             row_.data() + fromColumn, toColumn - fromColumn, layout, Store::InCache);
    rowWritten_.push_back({first, end});
#if defined(__x86_64__) || defined(__i386__)
    if (pickInGroups_) {
        PickColumnsInGroups(row_.data(), columns_.data() + first, offsets_.data() + first,
                            to + first, end - first);
        return;
    }
#endif
    PickColumns(row_.data(), columns_.data() + first, to + first, end - first);
}

Rect PixelStretcher::Draw(const FrameView& frame, const PictureView& picture, const Rect& area,
                          FrameChanges* changes) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    Rect written{area.right, area.bottom, area.left, area.top};
    if (width <= 0 || height <= 0 || frame.width <= 0 || frame.height <= 0) return {};
    MapColumns(frame.width, width);
    convert_ = ConverterFor(frame.format);
    if (changes != nullptr) changes->Begin(frame);
    const int bytesPerPixel = frame.format.bitCount / 8;
    // Room for a whole group read from the row's last columns.
    row_.resize(static_cast<size_t>(frame.width) + ColumnGroup);
    wholeRow_.assign(1, {0, frame.width});

    auto* destRows = static_cast<uint8_t*>(picture.pixels) +
                     static_cast<ptrdiff_t>(area.top) * picture.pitch +
                     static_cast<ptrdiff_t>(area.left) * sizeof(uint32_t);
    int previousRow = -1;
    for (int y = 0; y < height; ++y) {
        auto* to =
            reinterpret_cast<uint32_t*>(destRows + static_cast<ptrdiff_t>(y) * picture.pitch);
        const int row = Nearest(y, frame.height, height);
        if (row == previousRow) {
            // A frame row shown twice: the row above already holds it.
            const auto* above = reinterpret_cast<const uint32_t*>(
                destRows + static_cast<ptrdiff_t>(y - 1) * picture.pitch);
            for (const ColumnSpan& span : rowWritten_)
                std::memcpy(to + span.first, above + span.first,
                            static_cast<size_t>(span.end - span.first) * sizeof(uint32_t));
        } else {
            previousRow = row;
            rowWritten_.clear();
            const std::vector<ColumnSpan>& spans =
                changes != nullptr ? changes->TakeRow(frame, row) : wholeRow_;
            for (const ColumnSpan& span : spans)
                DrawSpan(RowOf(frame, row), bytesPerPixel, to, span, picture.layout);
        }
        if (rowWritten_.empty()) continue;
        written.top = std::min(written.top, area.top + y);
        written.bottom = area.top + y + 1;
        written.left = std::min(written.left, area.left + rowWritten_.front().first);
        written.right = std::max(written.right, area.left + rowWritten_.back().end);
    }
#if defined(__x86_64__) || defined(__i386__)
    _mm_sfence();
#endif
    return written.top < written.bottom ? written : Rect{};
}

}  // namespace platform
