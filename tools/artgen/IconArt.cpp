// The desktop icon: the ship climbing across a round badge of deep space,
// drawn once in 256 units and written at each size and as SVG.
#include <cairo-svg.h>

#include <cmath>
#include <cstdio>

#include "Art.h"
#include "Draw.h"
#include "ShipArt.h"
#include "TitleArt.h"

namespace {

constexpr int DrawingSize = 256;

void PaintIcon(cairo_t* cr) {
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
}

bool WritePng(const std::string& path, int size) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, static_cast<double>(size) / DrawingSize,
                static_cast<double>(size) / DrawingSize);
    PaintIcon(cr);
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

// All vectors: the glows, which add light to what is below them, take SVG
// 1.2's "plus" compositing (SVG 1.1 has none, and cairo would paint the
// whole icon as one embedded picture); a viewer without it lays them over.
bool WriteSvg(const std::string& path) {
    cairo_surface_t* surface = cairo_svg_surface_create(path.c_str(), DrawingSize, DrawingSize);
    cairo_svg_surface_restrict_to_version(surface, CAIRO_SVG_VERSION_1_2);
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(surface);
    PaintIcon(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace

bool WriteIcons(const std::string& folder) {
    bool ok = true;
    auto written = [&ok](const std::string& path, bool wrote) {
        if (!wrote) std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
        ok = ok && wrote;
    };
    for (const int size : IconSizes) {
        const std::string path = folder + "/" + IconFileName(size);
        written(path, WritePng(path, size));
    }
    const std::string svg = folder + "/" + ScalableIconFile;
    written(svg, WriteSvg(svg));
    return ok;
}
