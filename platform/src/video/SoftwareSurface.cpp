/*
 * Draws into pixels held in main memory through locks, fills, blits and flips, while a tracker of
 * drawn pieces saves filling what need not be filled. Clearing to the same colour again fills what
 * was drawn since, but may leave the pieces of a held picture pending, which means their memory
 * does not show the background yet. Paths that draw check their arguments first, so a refused call
 * changes no pixel, and they deal with pending pieces before writing over them. The tracker
 * describes one block of pixels, so a flip swaps both together.
 */
#include "video/SoftwareSurface.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "host/HostState.h"
#include "host/HostVideo.h"
#include "platform/Faults.h"
#include "platform/Host.h"
#include "video/BitmapImage.h"
#include "video/RectClipper.h"
#include "video/SoftwarePalette.h"

namespace platform {
namespace {

constexpr int PitchAlignment = 16;
// A blit covering at least this share of the surface may be its held picture:
// the title's splash is. The play screen's panel (a sixth) is not, since the
// stars under it and what is drawn over it leave too little of it unchanged
// to pay for the bookkeeping.
constexpr int HeldPictureShare = 4;

// One counter serves all surfaces, so a number names one state of one surface. A held picture is
// recorded with its source's number, and two sources can't be mistaken for each other.
uint64_t NewContent() {
    static uint64_t last = 0;
    return ++last;
}

bool IsEmpty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

bool Contains(const Rect& outer, const Rect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Rectangles that don't meet give a result whose right or bottom edge lies at or before the left
// or top, so callers test it with IsEmpty.
Rect Intersect(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// An 8-bit channel cut to the field of `mask` (truncation, no rounding).
uint32_t Channel(uint8_t value, uint32_t mask) {
    // countr_zero of 0 is 32, and shifting a 32-bit value that far is undefined, so a format
    // without this channel leaves here.
    if (mask == 0) return 0;
    // With mask 0xF800 there are 5 bits: the value 200 becomes 200 >> 3 = 25, and 25 << 11 =
    // 0xC800.
    const int bits = std::popcount(mask);
    const uint32_t field = bits >= 8 ? value : value >> (8 - bits);
    return (field << std::countr_zero(mask)) & mask;
}

}  // namespace

// The pitch is the row's bytes rounded up to a multiple of 16: 101 pixels of 2 bytes take 202
// bytes, and (202 + 15) / 16 * 16 = 208. The initialisers build on each other, so the members must
// stay declared in this order: bytesPerPixel_ before pitch_, and pitch_ before memory_.
SoftwareSurface::SoftwareSurface(int width, int height, const PixelFormat& format)
    : width_(width),
      height_(height),
      bytesPerPixel_(format.bitCount == 32 ? 4 : 2),
      pitch_((width * bytesPerPixel_ + PitchAlignment - 1) / PitchAlignment * PitchAlignment),
      format_(format),
      memory_(static_cast<size_t>(pitch_) * height),
      content_(NewContent()) {
    drawn_.FitTo(width, height, bytesPerPixel_);
}

void SoftwareSurface::Changed() { content_ = NewContent(); }

void SoftwareSurface::FillPending(const Rect& area) {
    drawn_.TakePending(area,
                       [&](const Rect& run) { blitter::Fill(View(), run, drawn_.Background()); });
}

SoftwareSurface* SoftwareSurface::CreatePrimary(int width, int height, const PixelFormat& format) {
    auto* primary = new SoftwareSurface(width, height, format);
    // The primary keeps this reference until its destructor releases it.
    primary->backBuffer_ = new SoftwareSurface(width, height, format);
    return primary;
}

SoftwareSurface::~SoftwareSurface() {
    if (backBuffer_ != nullptr) backBuffer_->Release();
    if (clipper_ != nullptr) clipper_->Release();
    if (palette_ != nullptr) palette_->Release();
}

void SoftwareSurface::Release() {
    if (refs_.Drop()) delete this;
}

Result SoftwareSurface::GetAttachedSurface(Surface** backBuffer) {
    if (backBuffer == nullptr) return ErrInvalidParams;
    if (const Result fault = TakeFault(Op::GetAttachedSurface); Failed(fault)) return fault;
    if (backBuffer_ == nullptr) return ErrNotFound;
    // The caller gets a reference of its own and must release it; the back buffer can then outlive
    // the primary.
    backBuffer_->refs_.AddRef();
    *backBuffer = backBuffer_;
    return Ok;
}

Result SoftwareSurface::GetSurfaceDesc(SurfaceDesc* desc) {
    // The description carries a null pixel pointer, since pixels are handed out only by Lock.
    if (desc == nullptr) return ErrInvalidParams;
    if (const Result fault = TakeFault(Op::GetSurfaceDesc); Failed(fault)) return fault;
    *desc = {width_, height_, pitch_, nullptr, format_};
    return Ok;
}

Result SoftwareSurface::Lock(SurfaceDesc* desc, uint32_t flags) {
    if (desc == nullptr) return ErrInvalidParams;
    if (const Result fault = TakeFault(Op::LockSurface); Failed(fault)) return fault;
    if (locked_) return ErrLocked;
    locked_ = true;
    // The number changes at the start of the lock because the caller may write at any moment until
    // Unlock. Blits, flips and image copies are refused in between.
    Changed();
    // Without this flag the caller may write anywhere untold, so the whole surface is brought up
    // to date and counted as drawn. With it, pending pieces stay unfilled in memory, and the
    // caller has to report each area through NoteDrawn.
    if ((flags & DDLOCK_WRITESNOTED) == 0) {
        FillPending(Bounds());
        drawn_.MarkAll();
    }
    *desc = {width_, height_, pitch_, memory_.data(), format_};
    return Ok;
}

Result SoftwareSurface::Unlock() {
    if (!locked_) return ErrNotLocked;
    locked_ = false;
    return Ok;
}

void SoftwareSurface::NoteDrawn(const Rect& area) {
    // Single pixels (stars, the ship's bars) are most of what is told.
    const bool pixel = area.right == area.left + 1 && area.bottom == area.top + 1;
    if (pixel && drawn_.MarkPixel(area.left, area.top)) return;
    // This writes background into whatever is pending in the area, so an area has to be noted
    // before its pixels are written; noting it afterwards could wipe them.
    FillPending(area);
    drawn_.Mark(area);
}

Result SoftwareSurface::SetColorKey(uint32_t low, uint32_t high) {
    hasKey_ = true;
    key_ = {low, high};
    // No pixel changes here, but a keyed blit from this surface now comes out differently, so
    // pictures held from it must not match any more.
    Changed();
    return Ok;
}

Result SoftwareSurface::GetPixelFormat(PixelFormat* format) {
    if (format == nullptr) return ErrInvalidParams;
    if (const Result fault = TakeFault(Op::GetPixelFormat); Failed(fault)) return fault;
    *format = format_;
    return Ok;
}

Result SoftwareSurface::SetPalette(Palette* palette) {
    auto* ours = dynamic_cast<SoftwarePalette*>(palette);
    if (palette != nullptr && ours == nullptr) return ErrInvalidParams;
    // The new palette is counted before the old one is let go, since setting the same palette
    // again could otherwise delete it in between. Null only detaches the old one.
    if (ours != nullptr) ours->AddRef();
    if (palette_ != nullptr) palette_->Release();
    palette_ = ours;
    return Ok;
}

Result SoftwareSurface::SetClipper(Clipper* clipper) {
    if (const Result fault = TakeFault(Op::SetClipper); Failed(fault)) return fault;
    auto* ours = dynamic_cast<RectClipper*>(clipper);
    if (clipper != nullptr && ours == nullptr) return ErrInvalidParams;
    // Counted before the release below for the same reason as in SetPalette: both may be the same
    // object.
    if (ours != nullptr) ours->AddRef();
    if (clipper_ != nullptr) clipper_->Release();
    clipper_ = ours;
    return Ok;
}

// With a clipper, a rectangle may hang over the edge: on a 640x480 surface with the clip {0, 0,
// 640, 400}, a dest of {600, 380, 700, 420} gives {600, 380, 640, 400}. If nothing is visible the
// result is still Ok with an empty list, and the caller draws nothing.
Result SoftwareSurface::VisibleAreas(const Rect& dest, std::vector<Rect>* areas) const {
    areas->clear();
    if (IsEmpty(dest)) return ErrInvalidParams;
    if (clipper_ == nullptr) {
        // Without a clipper the rectangle must lie on the surface.
        if (!Contains(Bounds(), dest)) return ErrInvalidParams;
        areas->push_back(dest);
        return Ok;
    }
    if (!clipper_->HasClipList()) return ErrInvalidParams;
    for (const Rect& clip : clipper_->Rects()) {
        const Rect area = Intersect(Intersect(clip, Bounds()), dest);
        if (!IsEmpty(area)) areas->push_back(area);
    }
    return Ok;
}

Result SoftwareSurface::Blt(const Rect* destRect, Surface* source, const Rect* sourceRect,
                            uint32_t flags, uint32_t fillValue) {
    if (const Result fault = TakeFault(Op::Blit); Failed(fault)) return fault;
    if (locked_) return ErrLocked;
    const Rect dest = destRect != nullptr ? *destRect : Bounds();

    // A fill is settled before the source is looked at, so its source may be null. For a copy, a
    // null source fails the cast below and is refused.
    if (flags & DDBLT_COLORFILL) return Fill(dest, fillValue);
    auto* from = dynamic_cast<SoftwareSurface*>(source);
    if (from == nullptr) return ErrInvalidParams;
    return CopyFrom(*from, dest, sourceRect, (flags & DDBLT_KEYSRC) != 0);
}

Result SoftwareSurface::Fill(const Rect& dest, uint32_t value) {
    if (const Result r = VisibleAreas(dest, &areas_); Failed(r)) return r;
    Changed();
    // A 16-bit pixel keeps only the low half, so 0x12345678 is compared as 0x5678. Uncut, the
    // value would never equal the background recorded from an earlier clear.
    const uint32_t stored = bytesPerPixel_ == 2 ? value & 0xFFFF : value;
    // The areas are already cut to the surface, so only a single one equal to the bounds counts as
    // a clear. A clip list that covers the surface in two halves is filled area by area.
    if (areas_.size() != 1 || !Contains(areas_.front(), Bounds())) {
        for (const Rect& area : areas_) {
            if (stored == drawn_.Background()) {
                FillWithBackground(area);
                continue;
            }
            FillPending(area);
            blitter::Fill(View(), area, value);
            drawn_.Mark(area);
        }
        return Ok;
    }
    // The whole surface: where it holds the same background already, only
    // what was drawn since needs filling, and a held picture not yet.
    if (stored == drawn_.Background()) {
        drawn_.ClearLater([&](const Rect& run) { blitter::Fill(View(), run, value); });
        return Ok;
    }
    blitter::Fill(View(), Bounds(), value);
    // From here on this value is the background, and later fills are compared with it.
    drawn_.Cleared(stored);
    return Ok;
}

Result SoftwareSurface::CopyFrom(SoftwareSurface& source, const Rect& dest, const Rect* sourceRect,
                                 bool useKey) {
    if (source.locked_) return ErrLocked;
    if (source.bytesPerPixel_ != bytesPerPixel_) return ErrUnsupported;
    const Rect from = sourceRect != nullptr ? *sourceRect : source.Bounds();
    // Unlike the destination, the source rectangle is never clipped: one that reaches past the
    // source's edge is refused.
    if (IsEmpty(from) || !Contains(source.Bounds(), from)) return ErrInvalidParams;
    if (const Result r = VisibleAreas(dest, &areas_); Failed(r)) return r;

    const blitter::ColorKey* key = nullptr;
    // A key whose low end lies above its high end can match nothing, so the blit is done as an
    // opaque one.
    if (useKey && source.hasKey_ && source.key_.low <= source.key_.high) key = &source.key_;

    // Pending pieces of the source hold old pixels. They must be filled before the copy below is
    // taken, or a blit within the surface would read them.
    source.FillPending(source.Bounds());
    Changed();
    // A blit within one surface reads from a copy, so overlapping rows stay intact.
    blitter::PixelView sourceView = source.View();
    if (&source == this) {
        selfCopy_.assign(memory_.begin(), memory_.end());
        sourceView.pixels = selfCopy_.data();
    }
    const bool unstretched = dest.right - dest.left == from.right - from.left &&
                             dest.bottom - dest.top == from.bottom - from.top;
    for (const Rect& area : areas_) {
        // The area counts if four times its pixels reach the surface's: on 640x480, which is
        // 307200 pixels, a 320x240 part just does with 76800 * 4. The first factor is widened so
        // that the product is worked out in 64 bits.
        const int64_t pixels =
            int64_t{area.right - area.left} * (area.bottom - area.top) * HeldPictureShare;
        const HeldPicture picture{.sourceContent = source.content_,
                                  .source = from,
                                  .destination = dest,
                                  .shown = area,
                                  .keyed = key != nullptr,
                                  .keyLow = key != nullptr ? key->low : 0,
                                  .keyHigh = key != nullptr ? key->high : 0,
                                  .background = drawn_.Background()};
        // MayHold is asked last, so the tracker hears only of blits that pass the other tests:
        // from another surface, at their own size, in one visible area and large enough.
        if (&source != this && unstretched && areas_.size() == 1 &&
            pixels >= int64_t{width_} * height_ && drawn_.MayHold(picture)) {
            CopyHeld(sourceView, dest, area, from, key);
            continue;
        }
        FillPending(area);
        blitter::Copy(View(), dest, area, sourceView, from, key);
        drawn_.Mark(area);
    }
    return Ok;
}

void SoftwareSurface::FillWithBackground(const Rect& area) {
    // One bit stands for one piece of the row. With touched 1111, covered 0110 and drawn 0010,
    // only piece 0100 is both fully covered and still background, so 1011 is filled. Pieces
    // covered in part are always filled, whatever their state.
    const DrawnChunks::RowMask touched = drawn_.Touched(area.left, area.right);
    const DrawnChunks::RowMask covered = drawn_.Covered(area.left, area.right);
    for (int y = area.top; y < area.bottom; ++y) {
        // Whole pieces that are background already stay as they are.
        const DrawnChunks::RowMask filled = touched & ~(covered & ~drawn_.Row(y));
        drawn_.ForEachRunOfRow(y, filled, area.left, area.right, [&](const Rect& run) {
            FillPending(run);
            blitter::Fill(View(), run, drawn_.Background());
            drawn_.Mark(run);
        });
    }
}

void SoftwareSurface::CopyHeld(const blitter::PixelView& source, const Rect& dest, const Rect& area,
                               const Rect& from, const blitter::ColorKey* key) {
    const DrawnChunks::RowMask touched = drawn_.Touched(area.left, area.right);
    for (int y = area.top; y < area.bottom; ++y) {
        // Pieces that are background (pending or never drawn) take the picture
        // over the background; those holding it from before (pending since the
        // clear) need nothing. Pieces this frame drew before are drawn over.
        const DrawnChunks::RowMask free = touched & ~drawn_.Row(y);
        // With touched 1111, drawn 0001 and picture 0110, free is 1110, kept is 0110 and written
        // is 1001. The copy then spans all four pieces, and the kept two receive the same pixels
        // again.
        const DrawnChunks::RowMask kept = free & drawn_.Picture(y);
        const DrawnChunks::RowMask written = touched & ~kept;
        // These runs go to the piece edges instead of stopping at the area, because a pending
        // piece that sticks out of the area needs its background there too. This comes before the
        // copy, as a keyed blit lets the background show through.
        drawn_.ForEachRunOfRow(y, written & drawn_.Pending(y), 0, width_, [&](const Rect& run) {
            blitter::Fill(View(), run, drawn_.Background());
        });
        drawn_.ForEachRunOfRow(y, touched & ~free, 0, width_,
                               [&](const Rect& run) { drawn_.Mark(run); });
        drawn_.MarkPicture(y, free);
        // One copy from the first piece written to the last: kept pieces
        // between come out as they were.
        drawn_.ForEachRunOfRow(
            y, DrawnChunks::Spanning(written), area.left, area.right,
            [&](const Rect& run) { blitter::Copy(View(), dest, run, source, from, key); });
    }
}

Result SoftwareSurface::Flip(uint32_t) {
    if (const Result fault = TakeFault(Op::Flip); Failed(fault)) return fault;
    if (backBuffer_ == nullptr) return ErrUnsupported;
    if (locked_ || backBuffer_->locked_) return ErrLocked;
    // The back buffer is about to be shown, so its pending pieces must be real pixels before the
    // swap.
    backBuffer_->FillPending(backBuffer_->Bounds());
    Changed();
    backBuffer_->Changed();
    // Swapping the vectors exchanges their storage without copying pixels. A pixel pointer from an
    // earlier Lock therefore belongs to the other surface afterwards.
    std::swap(memory_, backBuffer_->memory_);
    std::swap(drawn_, backBuffer_->drawn_);
    if (host::IsHeadless()) return Ok;
    // The tracker is announced only while Present runs. If presenting fails, the error is returned
    // but the buffers stay swapped.
    DrawnChunks::SetPresented(&drawn_);
    const Result shown = hostvideo::Present(memory_.data(), pitch_, width_, height_, format_);
    DrawnChunks::SetPresented(nullptr);
    return shown;
}

Result SoftwareSurface::CopyFromImage(const Image* image) {
    if (const Result fault = TakeFault(Op::CopyImageToSurface); Failed(fault)) return fault;
    const auto* bitmap = dynamic_cast<const BitmapImage*>(image);
    if (bitmap == nullptr) return ErrInvalidParams;
    if (locked_) return ErrLocked;

    Changed();
    // The image may be smaller than the surface, and the whole surface is marked as drawn below,
    // so pending pieces outside the image have to be filled as well.
    FillPending(Bounds());
    drawn_.MarkAll();
    // The image is placed at the top left without stretching, and what is larger than the surface
    // is cut off.
    const int width = std::min(width_, bitmap->Width());
    const int height = std::min(height_, bitmap->Height());
    for (int y = 0; y < height; ++y) {
        uint8_t* row = memory_.data() + static_cast<ptrdiff_t>(y) * pitch_;
        for (int x = 0; x < width; ++x) {
            const uint8_t* rgb = bitmap->Pixel(x, y);
            const uint32_t value = Channel(rgb[0], format_.redMask) |
                                   Channel(rgb[1], format_.greenMask) |
                                   Channel(rgb[2], format_.blueMask);
            if (bytesPerPixel_ == 2)
                reinterpret_cast<uint16_t*>(row)[x] = static_cast<uint16_t>(value);
            else reinterpret_cast<uint32_t*>(row)[x] = value;
        }
    }
    return Ok;
}

}  // namespace platform
