// A 256-entry palette. 16- and 32-bit surfaces keep it but never look it up.
#pragma once
#include <array>

#include "RefCounted.h"
#include "platform/Display.h"

namespace platform {

class SoftwarePalette final : public Palette {
public:
    explicit SoftwarePalette(const PaletteEntry entries[256]);
    Result GetEntries(PaletteEntry entries[256]) override;
    void Release() override;

    void AddRef() { refs_.AddRef(); }

private:
    RefCount refs_;
    std::array<PaletteEntry, 256> entries_;
};

}  // namespace platform
