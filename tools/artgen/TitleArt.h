// The game's name in its title lettering: chrome letters with a dark rim and
// an orange glow, slanted forward, centred on (x, baseline).
#pragma once
#include <cairo.h>

void PaintTitleWord(cairo_t* cr, const char* word, double x, double baseline, double size,
                    double spacing);
// A field of small stars of varied brightness over the rectangle.
void PaintStars(cairo_t* cr, double width, double height, int count, unsigned seed);
