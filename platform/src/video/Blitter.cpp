#include "video/Blitter.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace platform::blitter {
namespace {

// Key tests written without branches so the row loops vectorise.
template <typename Pixel>
struct KeyEquals {
    Pixel key;
    bool operator()(Pixel p) const { return p == key; }
};

template <typename Pixel>
struct KeyInRange {
    Pixel low;
    Pixel span;
    bool operator()(Pixel p) const { return static_cast<Pixel>(p - low) <= span; }
};

// Every destination pixel is written (with its own value where the key hits),
// which lets the compiler turn the loop into blends.
template <typename Pixel, typename IsKey>
void KeyedRow(Pixel* __restrict dest, const Pixel* __restrict source, int count, IsKey isKey) {
    for (int x = 0; x < count; ++x) {
        const Pixel p = source[x];
        dest[x] = isKey(p) ? dest[x] : p;
    }
}

template <typename Pixel>
void PlainRow(Pixel* dest, const Pixel* source, int count) {
    std::memcpy(dest, source, static_cast<size_t>(count) * sizeof(Pixel));
}

// Source offset of each destination offset: floor(i * sourceSize / destSize).
int SourceOffset(int destOffset, int sourceSize, int destSize) {
    return static_cast<int>(static_cast<int64_t>(destOffset) * sourceSize / destSize);
}

// Widening a row: each 16 bytes of it show at most 16 neighbouring bytes of
// the source row, so one byte shuffle fills them.
constexpr int ShuffleBytes = 16;

#if defined(__x86_64__) || defined(__i386__)
bool CanShuffle() {
    static const bool can = __builtin_cpu_supports("ssse3");
    return can;
}

// Fills `out` group by group, `groups` of them, with `shuffles` (16 bytes a
// group); returns the pixels filled.
template <typename Pixel>
[[gnu::target("ssse3")]] int GatherInGroups(Pixel* out, const Pixel* row, const int* columns,
                                            const uint8_t* shuffles, int groups) {
    constexpr int group = ShuffleBytes / sizeof(Pixel);
    for (int g = 0; g < groups; ++g) {
        const __m128i pick =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(shuffles + g * ShuffleBytes));
        const __m128i pixels =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + columns[g * group]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + g * group),
                         _mm_shuffle_epi8(pixels, pick));
    }
    return groups * group;
}
#else
bool CanShuffle() { return false; }

template <typename Pixel>
int GatherInGroups(Pixel*, const Pixel*, const int*, const uint8_t*, int) {
    return 0;
}
#endif

// Per group of destination pixels that fill 16 bytes, each byte's distance
// from the group's first source pixel. Only for widening, and only for the
// groups whose 16 source bytes lie inside the source rectangle; the rest of
// the row is gathered pixel by pixel. The map depends only on the sizes and
// on where the visible part starts, so the glyphs of a text, all alike, reuse
// one.
template <typename Pixel>
class ShuffleMap {
public:
    const std::vector<uint8_t>& For(int skip, int count, int sourceWidth, int destWidth) {
        if (skip == skip_ && count == count_ && sourceWidth == sourceWidth_ &&
            destWidth == destWidth_)
            return bytes_;
        skip_ = skip;
        count_ = count;
        sourceWidth_ = sourceWidth;
        destWidth_ = destWidth;
        bytes_.clear();
        if (destWidth <= sourceWidth || !CanShuffle()) return bytes_;
        constexpr int group = ShuffleBytes / sizeof(Pixel);
        for (int first = 0; first + group <= count; first += group) {
            const int firstColumn = SourceOffset(skip + first, sourceWidth, destWidth);
            if (firstColumn + group > sourceWidth) break;
            for (int x = first; x < first + group; ++x) {
                const int distance = SourceOffset(skip + x, sourceWidth, destWidth) - firstColumn;
                for (size_t byte = 0; byte < sizeof(Pixel); ++byte)
                    bytes_.push_back(static_cast<uint8_t>(distance * sizeof(Pixel) + byte));
            }
        }
        return bytes_;
    }

private:
    int skip_ = -1;
    int count_ = 0;
    int sourceWidth_ = 0;
    int destWidth_ = 0;
    std::vector<uint8_t> bytes_;
};

template <typename Pixel>
void GatherRow(Pixel* __restrict out, const Pixel* __restrict row, const int* columns, int count,
               const uint8_t* shuffles, int groups) {
    for (int i = groups > 0 ? GatherInGroups(out, row, columns, shuffles, groups) : 0; i < count;
         ++i)
        out[i] = row[columns[i]];
}

template <typename Pixel>
Pixel* RowOf(const PixelView& view, int y) {
    return reinterpret_cast<Pixel*>(view.pixels + static_cast<ptrdiff_t>(y) * view.pitch);
}

// What a stretched blit works in. It lives on, so the many small stretched
// blits of a frame (the glyphs) allocate nothing, and it is one thread-local
// object, looked up once a blit.
template <typename Pixel>
struct StretchScratch {
    std::vector<Pixel> row;    // a source row gathered to the visible width
    std::vector<int> columns;  // the source column of each visible column
    ShuffleMap<Pixel> shuffleMap;
};

template <typename Pixel, typename RowCopy>
void CopyRows(const PixelView& dest, const Rect& destRect, const Rect& visible,
              const PixelView& source, const Rect& sourceRect, RowCopy rowCopy) {
    const int destWidth = destRect.right - destRect.left;
    const int destHeight = destRect.bottom - destRect.top;
    const int sourceWidth = sourceRect.right - sourceRect.left;
    const int sourceHeight = sourceRect.bottom - sourceRect.top;
    const int count = visible.right - visible.left;
    const int skip = visible.left - destRect.left;
    const auto sourceRowFor = [&](int y) {
        return RowOf<Pixel>(
            source, sourceRect.top + SourceOffset(y - destRect.top, sourceHeight, destHeight));
    };

    if (sourceWidth == destWidth) {
        for (int y = visible.top; y < visible.bottom; ++y)
            rowCopy(RowOf<Pixel>(dest, y) + visible.left, sourceRowFor(y) + sourceRect.left + skip,
                    count);
        return;
    }

    // A stretched row is gathered once per source row, then copied like a
    // 1:1 row; rows repeated by a vertical stretch reuse it. The thread's
    // scratch is looked up once: the loop works with plain pointers, which the
    // compiler keeps rather than looking the thread-local up again.
    thread_local StretchScratch<Pixel> scratch;
    scratch.row.resize(count);
    scratch.columns.resize(count);
    Pixel* const row = scratch.row.data();
    int* const columns = scratch.columns.data();
    for (int i = 0; i < count; ++i)
        columns[i] = sourceRect.left + SourceOffset(skip + i, sourceWidth, destWidth);
    const std::vector<uint8_t>& shuffleBytes =
        scratch.shuffleMap.For(skip, count, sourceWidth, destWidth);
    const uint8_t* const shuffles = shuffleBytes.data();
    const int groups = static_cast<int>(shuffleBytes.size()) / ShuffleBytes;
    const Pixel* gathered = nullptr;
    for (int y = visible.top; y < visible.bottom; ++y) {
        const Pixel* sourceRow = sourceRowFor(y);
        if (sourceRow != gathered) {
            GatherRow(row, sourceRow, columns, count, shuffles, groups);
            gathered = sourceRow;
        }
        rowCopy(RowOf<Pixel>(dest, y) + visible.left, row, count);
    }
}

template <typename Pixel>
void CopyAs(const PixelView& dest, const Rect& destRect, const Rect& visible,
            const PixelView& source, const Rect& sourceRect, const ColorKey* key) {
    if (key == nullptr) {
        CopyRows<Pixel>(dest, destRect, visible, source, sourceRect, PlainRow<Pixel>);
    } else if (key->low == key->high) {
        const KeyEquals<Pixel> isKey{static_cast<Pixel>(key->low)};
        CopyRows<Pixel>(dest, destRect, visible, source, sourceRect,
                        [isKey](Pixel* d, const Pixel* s, int n) { KeyedRow(d, s, n, isKey); });
    } else {
        const KeyInRange<Pixel> isKey{static_cast<Pixel>(key->low),
                                      static_cast<Pixel>(key->high - key->low)};
        CopyRows<Pixel>(dest, destRect, visible, source, sourceRect,
                        [isKey](Pixel* d, const Pixel* s, int n) { KeyedRow(d, s, n, isKey); });
    }
}

template <typename Pixel>
void FillAs(const PixelView& dest, const Rect& area, uint32_t value) {
    for (int y = area.top; y < area.bottom; ++y) {
        Pixel* row = RowOf<Pixel>(dest, y) + area.left;
        std::fill(row, row + (area.right - area.left), static_cast<Pixel>(value));
    }
}

}  // namespace

void Fill(const PixelView& dest, const Rect& area, uint32_t value) {
    if (dest.bytesPerPixel == 2) FillAs<uint16_t>(dest, area, value);
    else FillAs<uint32_t>(dest, area, value);
}

void Copy(const PixelView& dest, const Rect& destRect, const Rect& visible, const PixelView& source,
          const Rect& sourceRect, const ColorKey* key) {
    if (visible.right <= visible.left || visible.bottom <= visible.top) return;
    if (dest.bytesPerPixel == 2) CopyAs<uint16_t>(dest, destRect, visible, source, sourceRect, key);
    else CopyAs<uint32_t>(dest, destRect, visible, source, sourceRect, key);
}

}  // namespace platform::blitter
