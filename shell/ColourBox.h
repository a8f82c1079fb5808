// A box of one colour for the shell's signs. The painter's fill takes a raw
// pixel value, so the colour goes through its colour tables first.
#pragma once

#include "platform/Types.h"

void FillColourBox(const platform::Rect& box, int r, int g, int b);
