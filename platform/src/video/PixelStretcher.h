// Converts the game's frame (16-bit 5-6-5 or 5-5-5, or 32-bit) into 32-bit
// pixels of another channel order and stretches it by nearest neighbour, in
// one pass over the destination. For hosts that present into memory of their
// own: the SDL window's surface, a browser canvas.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/Types.h"

namespace platform {

// Where the 8-bit channels of a destination pixel sit, and the bits that are
// set in every pixel (an opaque alpha channel, or none).
struct Pixel32Layout {
    int redShift = 16;
    int greenShift = 8;
    int blueShift = 0;
    uint32_t fixedBits = 0;
};

class DrawnChunks;

struct FrameView {
    const void* pixels = nullptr;
    int pitch = 0;  // bytes
    int width = 0;
    int height = 0;
    PixelFormat format;
    // What the frame drew since its memory was last cleared whole; null when
    // not known, and then every row is looked at.
    const DrawnChunks* drawn = nullptr;
};

struct PictureView {
    void* pixels = nullptr;
    int pitch = 0;  // bytes
    int width = 0;
    int height = 0;
    Pixel32Layout layout;
};

// Columns [first, end) of one row.
struct ColumnSpan {
    int first;
    int end;
};

class FrameChanges;

class PixelStretcher {
public:
    static constexpr int ColumnGroup = 8;
    // Where a converted row's stores go: into the cache for a row read again
    // soon, past it for one only the window system reads.
    enum class Store { InCache, PastCache };
    using RowConverter = void (*)(const void* from, uint32_t* to, int count,
                                  const Pixel32Layout& layout, Store store);

    // Draws the frame into `area`, which lies inside the picture. Source
    // pixels are sampled at the centres of the destination pixels. With
    // `changes`, only what differs from the frame it remembers is drawn (the
    // picture still holds the rest); without, all of it. Returns the part of
    // the picture written, empty when nothing was.
    Rect Draw(const FrameView& frame, const PictureView& picture, const Rect& area,
              FrameChanges* changes = nullptr);

    // A frame pixel in the picture's layout; 5- and 6-bit channels widen by
    // repeating their top bits (31 becomes 255).
    static uint32_t Convert(uint32_t pixel, const PixelFormat& format, const Pixel32Layout& layout);

private:
    void MapColumns(int sourceWidth, int destWidth);
    // Converts and stretches frame columns `span` of `frameRow` into the
    // destination row, and notes the destination columns it wrote.
    void DrawSpan(const uint8_t* frameRow, int bytesPerPixel, uint32_t* to, ColumnSpan span,
                  const Pixel32Layout& layout);

    RowConverter convert_ = nullptr;  // for the frame being drawn
    std::vector<uint32_t> row_;       // one converted frame row
    std::vector<int> columns_;        // the frame column under each destination column
    std::vector<int> offsets_;  // each one's distance from the first of its group of ColumnGroup
    std::vector<int> firstDestination_;   // the first destination column of each frame column
    std::vector<ColumnSpan> wholeRow_;    // every frame column, when nothing is remembered
    std::vector<ColumnSpan> rowWritten_;  // destination columns written in the latest row
    bool pickInGroups_ = false;
    int mappedSourceWidth_ = 0;
    int mappedDestWidth_ = 0;
};

}  // namespace platform
