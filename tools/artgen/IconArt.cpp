// The desktop icon: the ship climbing across a round badge of deep space.
#include <cmath>
#include <cstdio>

#include "Art.h"
#include "Draw.h"
#include "ShipArt.h"
#include "TitleArt.h"

bool WriteIcon(const std::string& path) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 256, 256);
    cairo_t* cr = cairo_create(surface);
    cairo_arc(cr, 128, 128, 118, 0, 2 * M_PI);
    cairo_pattern_t* space = cairo_pattern_create_radial(100, 90, 10, 128, 128, 118);
    cairo_pattern_add_color_stop_rgb(space, 0, 0.12, 0.16, 0.4);
    cairo_pattern_add_color_stop_rgb(space, 1, 0.01, 0.02, 0.08);
    cairo_set_source(cr, space);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(space);
    cairo_save(cr);
    cairo_clip(cr);
    PaintStars(cr, 256, 256, 70, 0x1C0);
    // An orange planet's edge low on the badge.
    cairo_arc(cr, 200, 330, 150, 0, 2 * M_PI);
    cairo_pattern_t* planet = cairo_pattern_create_radial(120, 200, 10, 200, 330, 150);
    cairo_pattern_add_color_stop_rgb(planet, 0, 1, 0.7, 0.3);
    cairo_pattern_add_color_stop_rgb(planet, 0.6, 0.6, 0.2, 0.08);
    cairo_pattern_add_color_stop_rgb(planet, 1, 0.1, 0.02, 0.02);
    cairo_set_source(cr, planet);
    cairo_fill(cr);
    cairo_pattern_destroy(planet);
    cairo_restore(cr);
    cairo_set_line_width(cr, 10);
    cairo_arc(cr, 128, 128, 118, 0, 2 * M_PI);
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, 10, 0, 246);
    cairo_pattern_add_color_stop_rgb(rim, 0, 0.9, 0.95, 1);
    cairo_pattern_add_color_stop_rgb(rim, 1, 0.2, 0.24, 0.32);
    cairo_set_source(cr, rim);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
    // The ship, big and climbing.
    cairo_translate(cr, 128, 124);
    cairo_rotate(cr, -22 * M_PI / 180);
    cairo_scale(cr, 2.3, 2.3);
    cairo_translate(cr, -54, -21);
    PaintShip(cr, 3);
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!ok) std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
    return ok;
}
