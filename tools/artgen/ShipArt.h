// The player's ship for the title pictures and the icon: the 100 x 42 sprite
// frame (facing right, origin top-left) drawn into any Cairo context.
#pragma once
#include <cairo.h>

void PaintShip(cairo_t* cr, int guns);
