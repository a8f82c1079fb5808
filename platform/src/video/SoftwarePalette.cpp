/*
 * Copies 256 entries in when built and out on request, and deletes itself once dropping a
 * reference reports that none is left.
 */
#include "video/SoftwarePalette.h"

#include <algorithm>

namespace platform {

SoftwarePalette::SoftwarePalette(const PaletteEntry entries[256]) {
    std::copy(entries, entries + 256, entries_.begin());
}

Result SoftwarePalette::GetEntries(PaletteEntry entries[256]) {
    if (entries == nullptr) return ErrInvalidParams;
    std::copy(entries_.begin(), entries_.end(), entries);
    return Ok;
}

void SoftwarePalette::Release() {
    if (refs_.Drop()) delete this;
}

}  // namespace platform
