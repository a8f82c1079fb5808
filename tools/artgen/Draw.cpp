/*
 * Wraps cairo so that shapes share one set of shaded looks. The fills and Outline work on the path
 * the caller has already built and use it up, though FillMetal can keep it: an edged shape is
 * built, filled with keepPath, then outlined. The glows build their own path and add light to what
 * is already painted. TextPath measures through TextWidth, so the width and the lettering come
 * from the same font settings.
 */
#include "Draw.h"

#include <algorithm>
#include <cmath>

void SetColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// Each call starts its own subpath, so several polygons can be gathered and filled in one go.
void Polygon(cairo_t* cr, std::initializer_list<Point> points) {
    bool first = true;
    for (const auto& [x, y] : points) {
        if (first) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
        first = false;
    }
    cairo_close_path(cr);
}

namespace {

void AddStop(cairo_pattern_t* p, double at, Rgb c, double alpha = 1.0) {
    cairo_pattern_add_color_stop_rgba(p, at, Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), alpha);
}

// A stop of pure light: as opaque as it is bright, so a dim fringe over
// nothing stays see-through instead of turning into a dark solid rim.
void AddLightStop(cairo_pattern_t* p, double at, Rgb c) {
    // The floor keeps black from dividing by zero. Light of 0.25, 0.1, 0 has peak 0.25 and becomes
    // colour 1, 0.4, 0 at alpha 0.25; light above 1 is scaled down, which keeps its hue.
    const double peak = std::max({c.r, c.g, c.b, 1e-6});
    const double alpha = Clamp01(peak);
    cairo_pattern_add_color_stop_rgba(p, at, Clamp01(c.r / peak), Clamp01(c.g / peak),
                                      Clamp01(c.b / peak), alpha);
}

}  // namespace

void FillMetal(cairo_t* cr, double y0, double y1, Rgb base, bool keepPath) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    AddStop(p, 0.0, Mix(base, {1, 1, 1}, 0.25));
    AddStop(p, 0.16, Mix(base, {1, 1, 1}, 0.7));
    AddStop(p, 0.3, Mix(base, {1, 1, 1}, 0.15));
    AddStop(p, 0.55, base);
    AddStop(p, 0.85, Times(base, 0.45));
    AddStop(p, 1.0, Times(base, 0.28));
    cairo_set_source(cr, p);
    if (keepPath) cairo_fill_preserve(cr);
    else cairo_fill(cr);
    // The context holds its own reference to its source, so this drops only ours.
    cairo_pattern_destroy(p);
}

void FillGlass(cairo_t* cr, double y0, double y1, Rgb tint) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    AddStop(p, 0.0, Mix(tint, {1, 1, 1}, 0.75));
    AddStop(p, 0.3, tint);
    AddStop(p, 1.0, Times(tint, 0.25));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Outline(cairo_t* cr, double width) {
    SetColor(cr, {0.05, 0.06, 0.09}, 0.9);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void GlowEllipse(cairo_t* cr, double x, double y, double rx, double ry, Rgb color,
                 double strength) {
    // A zero radius would make the scale below singular and put the context into an error state.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    const Rgb core = Mix(color, {1, 1, 1}, 0.6);
    AddLightStop(p, 0.0, Times(core, strength));
    AddLightStop(p, 0.25, Times(color, strength * 0.8));
    AddLightStop(p, 0.6, Times(color, strength * 0.25));
    AddStop(p, 1.0, {0, 0, 0}, 0.0);
    cairo_set_source(cr, p);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    // Save and restore do not cover the path: one still pending here would be joined to this
    // circle and filled with it.
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void Glow(cairo_t* cr, double x, double y, double radius, Rgb color, double strength) {
    GlowEllipse(cr, x, y, radius, radius, color, strength);
}

namespace {

void SelectFont(cairo_t* cr, double size, bool bold, const char* family) {
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

}  // namespace

double TextWidth(cairo_t* cr, const char* utf8, double size, bool bold, const char* family) {
    SelectFont(cr, size, bold, family);
    cairo_text_extents_t e;
    cairo_text_extents(cr, utf8, &e);
    return e.x_advance;
}

void TextPath(cairo_t* cr, const char* utf8, double x, double y, double size, bool bold,
              const char* family) {
    // This call also selects the font that cairo_text_path uses below.
    const double w = TextWidth(cr, utf8, size, bold, family);
    cairo_move_to(cr, x - w / 2, y);
    cairo_text_path(cr, utf8);
}
