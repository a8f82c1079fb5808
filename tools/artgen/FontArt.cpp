// The two bitmap fonts: 77 glyphs in 15 x 15 cells, 10 a row, white and
// yellow. Bold lettering fills each cell so it stays legible when the game
// scales it down to 7 x 7 by dropping pixels.
#include <algorithm>
#include <string>

#include "Art.h"
#include "Draw.h"
#include "Sheet.h"

namespace {

// Glyph order of the game's font table (UTF-8 here, for Cairo).
const char* const kSymbols[] = {".", ":", "/", "(", ")", "-", "!", "?", ",", ";", "\"", "\xC2\xA7", "$", "%", "@"};

std::string Glyph(int index) {
    if (index < 26) return std::string(1, char('A' + index));
    if (index < 52) return std::string(1, char('a' + index - 26));
    if (index < 62) return std::string(1, char('0' + index - 52));
    return kSymbols[index - 62];
}

constexpr double kCell = 15, kBaseline = 13.2, kSize = 16.5;

// The narrow letters whose plain shapes would shrink to the same few pixels
// (I, l, i; J, j) take the monospaced cut, which gives them serifs and tails.
bool NeedsSerifs(const std::string& glyph) { return glyph.size() == 1 && std::string("IilJj").find(glyph[0]) != std::string::npos; }

void DrawGlyph(cairo_t* cr, const std::string& glyph, Rgb top, Rgb bottom) {
    cairo_select_font_face(cr, NeedsSerifs(glyph) ? "DejaVu Sans Mono" : "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, kSize);
    cairo_text_extents_t e;
    cairo_text_extents(cr, glyph.c_str(), &e);
    // Squeeze glyphs that would not fit (W, M, descenders) into the cell.
    const double sx = std::min(1.0, 13.6 / e.width), sy = std::min(1.0, 13.8 / e.height);
    const double inkTop = std::clamp(kBaseline + e.y_bearing * sy, 0.6, 14.4 - e.height * sy);
    cairo_save(cr);
    cairo_translate(cr, (kCell - e.width * sx) / 2, inkTop);
    cairo_scale(cr, sx, sy);
    cairo_move_to(cr, -e.x_bearing, -e.y_bearing);
    cairo_text_path(cr, glyph.c_str());
    cairo_restore(cr);
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, Hex(0x101420));
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 1, 0, 14);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_set_line_width(cr, 0.45);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
    cairo_path_destroy(path);
}

}  // namespace

Bitmap DrawFont(bool yellow) {
    Sheet sheet(150, 120, 4);
    const Rgb top = yellow ? Rgb{1, 0.97, 0.6} : Rgb{1, 1, 1};
    const Rgb bottom = yellow ? Rgb{1, 0.68, 0.08} : Rgb{0.74, 0.8, 0.9};
    for (int i = 0; i < 77; ++i) {
        sheet.BeginCell(i % 10 * kCell, i / 10 * kCell, kCell, kCell);
        DrawGlyph(sheet.Context(), Glyph(i), top, bottom);
        sheet.EndCell();
    }
    return sheet.Reduce(KeyRule::Black, false);
}
