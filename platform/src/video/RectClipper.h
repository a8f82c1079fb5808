// A clipper: the list of rectangles blits to its surface may draw into.
#pragma once
#include <vector>

#include "RefCounted.h"
#include "platform/Display.h"

namespace platform {

class RectClipper final : public Clipper {
public:
    Result SetClipList(const Rect* rects, int count) override;
    void Release() override;

    void AddRef() { refs_.AddRef(); }
    bool HasClipList() const { return hasList_; }
    const std::vector<Rect>& Rects() const { return rects_; }

private:
    RefCount refs_;
    bool hasList_ = false;
    std::vector<Rect> rects_;
};

}  // namespace platform
