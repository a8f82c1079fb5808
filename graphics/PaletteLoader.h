// The palette attached to the primary surface, read from a palette bitmap.
#pragma once

#include "platform/Display.h"

// The 256 entries start as the 3-3-2 default palette; the colour table of the
// file replaces them as far as the file reaches. A missing or short file is no
// error. Null only when the device refuses the palette.
platform::Palette* LoadPaletteFromBitmap(platform::DisplayDevice* directDraw, const char* fileName);
