// Drawing helpers shared by the pictures: metal, glass, light and lettering.
#pragma once
#include <cairo.h>

#include <initializer_list>
#include <utility>

#include "Color.h"

using Point = std::pair<double, double>;

void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void Polygon(cairo_t* cr, std::initializer_list<Point> points);

// Fills the current path with a shaded metal look lit from above: a bright
// edge near y0, the base colour in the middle and deep shade towards y1.
void FillMetal(cairo_t* cr, double y0, double y1, Rgb base, bool keepPath = false);
// Glass: dark at the bottom, tinted, with a bright reflection streak.
void FillGlass(cairo_t* cr, double y0, double y1, Rgb tint);
// Strokes the current path thinly in a dark edge colour and clears it.
void Outline(cairo_t* cr, double width = 0.6);

// A soft round light added to what is there (fire, engines, lamps).
void Glow(cairo_t* cr, double x, double y, double radius, Rgb color, double strength = 1.0);
// The same, stretched to rx by ry.
void GlowEllipse(cairo_t* cr, double x, double y, double rx, double ry, Rgb color,
                 double strength = 1.0);

// A text outline path centred on (x, baseline y); DejaVu Sans Bold unless told.
void TextPath(cairo_t* cr, const char* utf8, double x, double y, double size, bool bold = true,
              const char* family = "DejaVu Sans");
// The width that TextPath would give.
double TextWidth(cairo_t* cr, const char* utf8, double size, bool bold = true,
                 const char* family = "DejaVu Sans");
