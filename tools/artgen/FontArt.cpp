// The two bitmap fonts: 84 glyphs in 15 x 15 cells, 10 a row, white and
// yellow; the German umlauts and sharp s follow the punctuation. Bold
// lettering fills each cell so it stays legible when the game scales it down
// to 7 x 7 by dropping pixels.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "Art.h"
#include "Draw.h"
#include "Sheet.h"
#include "core/PictureFiles.h"

namespace {

// Glyph order of the game's font table (UTF-8 here, for Cairo).
const char* const kSymbols[] = {
    ".",        ":",        "/",        "(",        ")",        "-",       "!", "?",
    ",",        ";",        "\"",       "\xC2\xA7", "$",        "%",       "@", "\xC3\x84",
    "\xC3\x96", "\xC3\x9C", "\xC3\xA4", "\xC3\xB6", "\xC3\xBC", "\xC3\x9F"};
constexpr int kGlyphs = static_cast<int>(62 + std::size(kSymbols));
static_assert(kGlyphs == FontWhiteGlyphs.frameCount && kGlyphs == FontYellowGlyphs.frameCount);

std::string Glyph(int index) {
    if (index < 26) return std::string(1, char('A' + index));
    if (index < 52) return std::string(1, char('a' + index - 26));
    if (index < 62) return std::string(1, char('0' + index - 52));
    return kSymbols[index - 62];
}

// The letters stand on a line in row 11 (the last row of their dark edge), so the tails of
// g, j, p, q and y have rows 12 and 13 below it: shrunk to any size the game draws text at
// (7 pixels keep row 12, 8 pixels row 13, 11 to 14 pixels both), a tail still shows.
constexpr double kCell = 15, kBaseline = 11.0, kSize = 13.8, kWiden = 1.2;

// The narrow letters whose plain shapes would shrink to the same few pixels
// (I, l, i; J, j) take the monospaced cut, which gives them serifs and tails.
bool NeedsSerifs(const std::string& glyph) {
    return glyph.size() == 1 && std::string("IilJj").find(glyph[0]) != std::string::npos;
}

// Shrunk to 7 pixels the game keeps only rows 0, 2, ... 12 of a cell: the
// typeface's tails of g, p, q and y would be lost and a squeezed g reads as a
// 9. These four are drawn by hand: the bowl between the x-height and the line,
// like the other small letters, and a tail below it through rows 12 and 13.
bool HasDescender(const std::string& glyph) {
    return glyph.size() == 1 && std::string("gpqy").find(glyph[0]) != std::string::npos;
}

constexpr double kTailStroke = 2.0;

// Stroke centres: the bowl from the small letters' x-height down to the line,
// its hole in the rows and columns a 7-pixel glyph keeps, the tail's last
// stroke across rows 12 and 13.
void DescenderPath(cairo_t* cr, char letter) {
    constexpr double radius = 2.85, middle = 4.3 + radius, tailEnd = 13.0;
    switch (letter) {
    case 'g':
        cairo_arc(cr, 6.6, middle, radius, 0, 2 * M_PI);
        cairo_move_to(cr, 9.2, middle - radius);
        cairo_line_to(cr, 9.2, 11.0);
        cairo_curve_to(cr, 9.2, tailEnd, 7.0, tailEnd, 2.8, tailEnd);
        break;
    case 'p':
    case 'q': {
        const double bowl = letter == 'p' ? 7.9 : 6.6;
        const double stem = letter == 'p' ? bowl - radius : bowl + radius;
        cairo_move_to(cr, stem, middle - radius - 0.6);
        cairo_line_to(cr, stem, tailEnd);
        // q's tail turns right, so it does not read as a g.
        if (letter == 'q') cairo_line_to(cr, stem + 2.0, tailEnd);
        cairo_new_sub_path(cr);
        cairo_arc(cr, bowl, middle, radius, 0, 2 * M_PI);
        break;
    }
    default:  // y
        cairo_move_to(cr, 3.4, middle - radius);
        cairo_line_to(cr, 7.2, 10.0);
        cairo_move_to(cr, 11.6, middle - radius);
        cairo_line_to(cr, 7.2, 10.0);
        cairo_curve_to(cr, 6.4, 12.0, 5.4, tailEnd, 3.2, tailEnd);
        break;
    }
}

// Letters and digits end on the line, the round ones too; j keeps the typeface's tail, and
// punctuation (, ; ( ) $ and the like) may hang below as the typeface has it.
bool StandsOnTheLine(int index) {
    constexpr int firstUmlaut = 62 + 15;  // after the punctuation
    return (index < 62 || index >= firstUmlaut) && Glyph(index) != "j";
}

void GlyphPath(cairo_t* cr, const std::string& glyph, bool onTheLine) {
    cairo_select_font_face(cr, NeedsSerifs(glyph) ? "DejaVu Sans Mono" : "DejaVu Sans",
                           CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, kSize);
    cairo_text_extents_t e;
    cairo_text_extents(cr, glyph.c_str(), &e);
    // A little wider than the typeface, for strokes that survive shrinking; glyphs that would
    // not fit (W, M) are squeezed into the cell, and those too tall above the line (the
    // capital umlauts) into the room above it.
    const double sx = std::min(kWiden, 13.6 / e.width);
    const double above = onTheLine ? e.height : -e.y_bearing;
    const double sy = std::min({1.0, 13.8 / e.height, (kBaseline - 0.6) / above});
    const double inkTop = onTheLine
                              ? kBaseline - e.height * sy
                              : std::clamp(kBaseline + e.y_bearing * sy, 0.6, 14.4 - e.height * sy);
    cairo_save(cr);
    cairo_translate(cr, (kCell - e.width * sx) / 2, inkTop);
    cairo_scale(cr, sx, sy);
    cairo_move_to(cr, -e.x_bearing, -e.y_bearing);
    cairo_text_path(cr, glyph.c_str());
    cairo_restore(cr);
}

// A dark edge, then the shaded letter: a filled outline, or strokes of `stroke` width.
void DrawGlyph(cairo_t* cr, int index, Rgb top, Rgb bottom) {
    const std::string glyph = Glyph(index);
    const bool byHand = HasDescender(glyph);
    if (byHand) {
        DescenderPath(cr, glyph[0]);
    } else {
        GlyphPath(cr, glyph, StandsOnTheLine(index));
    }
    cairo_set_line_cap(cr, byHand ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_set_line_width(cr, byHand ? kTailStroke + 1.5 : 1.5);
    SetColor(cr, Hex(0x101420));
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 1, 0, 14);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    if (byHand) {
        cairo_set_line_width(cr, kTailStroke);
    } else {
        cairo_set_line_width(cr, 0.45);
        cairo_fill_preserve(cr);
    }
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
    cairo_path_destroy(path);
}

}  // namespace

Bitmap DrawFont(bool yellow) {
    Sheet sheet(PictureFontWhite, 4);
    const Rgb top = yellow ? Rgb{1, 0.97, 0.6} : Rgb{1, 1, 1};
    const Rgb bottom = yellow ? Rgb{1, 0.68, 0.08} : Rgb{0.74, 0.8, 0.9};
    for (int i = 0; i < kGlyphs; ++i) {
        sheet.BeginCell(FontWhiteGlyphs, i);  // both fonts share the layout
        DrawGlyph(sheet.Context(), i, top, bottom);
        sheet.EndCell();
    }
    return sheet.Reduce(KeyRule::Black, false);
}
