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

bool IsEmpty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

bool Contains(const Rect& outer, const Rect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

Rect Intersect(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// An 8-bit channel cut to the field of `mask` (truncation, no rounding).
uint32_t Channel(uint8_t value, uint32_t mask) {
    if (mask == 0) return 0;
    const int bits = std::popcount(mask);
    const uint32_t field = bits >= 8 ? value : value >> (8 - bits);
    return (field << std::countr_zero(mask)) & mask;
}

}  // namespace

SoftwareSurface::SoftwareSurface(int width, int height, const PixelFormat& format)
    : width_(width),
      height_(height),
      bytesPerPixel_(format.bitCount == 32 ? 4 : 2),
      pitch_((width * bytesPerPixel_ + PitchAlignment - 1) / PitchAlignment * PitchAlignment),
      format_(format),
      memory_(static_cast<size_t>(pitch_) * height) {
    drawn_.FitTo(width, height, bytesPerPixel_);
}

SoftwareSurface* SoftwareSurface::CreatePrimary(int width, int height, const PixelFormat& format) {
    auto* primary = new SoftwareSurface(width, height, format);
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
    backBuffer_->refs_.AddRef();
    *backBuffer = backBuffer_;
    return Ok;
}

Result SoftwareSurface::GetSurfaceDesc(SurfaceDesc* desc) {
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
    if ((flags & DDLOCK_WRITESNOTED) == 0) drawn_.MarkAll();
    *desc = {width_, height_, pitch_, memory_.data(), format_};
    return Ok;
}

Result SoftwareSurface::Unlock() {
    if (!locked_) return ErrNotLocked;
    locked_ = false;
    return Ok;
}

void SoftwareSurface::NoteDrawn(const Rect& area) { drawn_.Mark(area); }

Result SoftwareSurface::SetColorKey(uint32_t low, uint32_t high) {
    hasKey_ = true;
    key_ = {low, high};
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
    if (ours != nullptr) ours->AddRef();
    if (palette_ != nullptr) palette_->Release();
    palette_ = ours;
    return Ok;
}

Result SoftwareSurface::SetClipper(Clipper* clipper) {
    if (const Result fault = TakeFault(Op::SetClipper); Failed(fault)) return fault;
    auto* ours = dynamic_cast<RectClipper*>(clipper);
    if (clipper != nullptr && ours == nullptr) return ErrInvalidParams;
    if (ours != nullptr) ours->AddRef();
    if (clipper_ != nullptr) clipper_->Release();
    clipper_ = ours;
    return Ok;
}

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

    if (flags & DDBLT_COLORFILL) return Fill(dest, fillValue);
    auto* from = dynamic_cast<SoftwareSurface*>(source);
    if (from == nullptr) return ErrInvalidParams;
    return CopyFrom(*from, dest, sourceRect, (flags & DDBLT_KEYSRC) != 0);
}

Result SoftwareSurface::Fill(const Rect& dest, uint32_t value) {
    if (const Result r = VisibleAreas(dest, &areas_); Failed(r)) return r;
    const uint32_t stored = bytesPerPixel_ == 2 ? value & 0xFFFF : value;
    if (areas_.size() != 1 || !Contains(areas_.front(), Bounds())) {
        for (const Rect& area : areas_) {
            blitter::Fill(View(), area, value);
            drawn_.Mark(area);
        }
        return Ok;
    }
    // The whole surface: where it holds the same background already, only
    // what was drawn since needs filling.
    if (stored != drawn_.Background()) {
        blitter::Fill(View(), Bounds(), value);
    } else {
        const int chunkPixels = drawn_.ChunkPixels();
        for (int y = 0; y < height_; ++y) {
            ForEachRun(drawn_.Row(y), [&](int first, int end) {
                const int left = first * chunkPixels;
                if (left >= width_) return;
                blitter::Fill(View(), {left, y, std::min(end * chunkPixels, width_), y + 1}, value);
            });
        }
    }
    drawn_.Cleared(stored);
    return Ok;
}

Result SoftwareSurface::CopyFrom(SoftwareSurface& source, const Rect& dest, const Rect* sourceRect,
                                 bool useKey) {
    if (source.locked_) return ErrLocked;
    if (source.bytesPerPixel_ != bytesPerPixel_) return ErrUnsupported;
    const Rect from = sourceRect != nullptr ? *sourceRect : source.Bounds();
    if (IsEmpty(from) || !Contains(source.Bounds(), from)) return ErrInvalidParams;
    if (const Result r = VisibleAreas(dest, &areas_); Failed(r)) return r;

    const blitter::ColorKey* key = nullptr;
    if (useKey && source.hasKey_ && source.key_.low <= source.key_.high) key = &source.key_;

    // A blit within one surface reads from a copy, so overlapping rows stay intact.
    blitter::PixelView sourceView = source.View();
    if (&source == this) {
        selfCopy_.assign(memory_.begin(), memory_.end());
        sourceView.pixels = selfCopy_.data();
    }
    for (const Rect& area : areas_) {
        blitter::Copy(View(), dest, area, sourceView, from, key);
        drawn_.Mark(area);
    }
    return Ok;
}

Result SoftwareSurface::Flip(uint32_t) {
    if (const Result fault = TakeFault(Op::Flip); Failed(fault)) return fault;
    if (backBuffer_ == nullptr) return ErrUnsupported;
    if (locked_ || backBuffer_->locked_) return ErrLocked;
    std::swap(memory_, backBuffer_->memory_);
    std::swap(drawn_, backBuffer_->drawn_);
    if (host::IsHeadless()) return Ok;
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

    drawn_.MarkAll();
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
