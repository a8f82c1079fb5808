// The palette attached to the primary surface, read from a palette bitmap.
#pragma once
#include <string>

#include "platform/Display.h"

// The 256 entries start as the 3-3-2 default palette; the colour table of the
// file replaces them as far as the file reaches. A file that cannot be read,
// is not a palette bitmap or whose table is cut short leaves the default
// palette whole, and `problem` says why ("" when the file was used). Null
// only when the device refuses the palette.
platform::Palette* LoadPaletteFromBitmap(platform::DisplayDevice* directDraw, const char* fileName,
                                         std::string* problem);
