// The title picture, the closing picture and the two intro pictures: the
// makers' emblem and the game's name.
#include "TitleArt.h"

#include <cmath>
#include <string>

#include "Art.h"
#include "Draw.h"
#include "Rng.h"
#include "Sheet.h"
#include "ShipArt.h"

namespace {

// The makers of the game, for the intro emblem and the credits.
constexpr const char* kStudio = "GLIMMERKANT";

// Adds the word to the current path letter by letter without painting it, so the caller chooses
// how to stroke or fill it. Each byte is taken as one letter, so the word must be plain ASCII.
void WordPath(cairo_t* cr, const char* word, double x, double baseline, double size,
              double spacing) {
    // Starting one spacing below zero cancels the gap added after the last letter. For widths 10
    // and 20 with spacing 6 the total is -6 + 16 + 26 = 36.
    double total = -spacing;
    for (const char* c = word; *c; ++c)
        total += TextWidth(cr, std::string(1, *c).c_str(), size) + spacing;
    // Half the total goes to each side of x. In the example with x = 100 the pen starts at 82, the
    // letters are centred at 87 and 108, and the word ends at 118.
    double pen = x - total / 2;
    for (const char* c = word; *c; ++c) {
        const std::string letter(1, *c);
        const double w = TextWidth(cr, letter.c_str(), size);
        TextPath(cr, letter.c_str(), pen + w / 2, baseline, size);
        pen += w + spacing;
    }
}

// Fills the current path with a vertical gradient in user space and uses the path up. The quick
// drop from white at 0.4 to dark blue at 0.5 makes the hard horizon seen in polished metal, with
// warm ground colours below it.
void Chrome(cairo_t* cr, double top, double bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgb(p, 0.0, 0.55, 0.75, 1.0);
    cairo_pattern_add_color_stop_rgb(p, 0.4, 1.0, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.16, 0.2, 0.38);
    cairo_pattern_add_color_stop_rgb(p, 0.62, 0.55, 0.25, 0.12);
    cairo_pattern_add_color_stop_rgb(p, 0.85, 1.0, 0.6, 0.12);
    cairo_pattern_add_color_stop_rgb(p, 1.0, 1.0, 0.92, 0.45);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the source pattern, so this gives back only the one
    // taken at creation.
    cairo_pattern_destroy(p);
}

// Draws the text twice: first in black, one unit right and down as a shadow, then in colour on
// top. cairo_fill clears the path, so the text has to be laid out again for the second pass.
void Caption(cairo_t* cr, const char* text, double x, double baseline, double size, Rgb color) {
    TextPath(cr, text, x + 1, baseline + 1, size);
    SetColor(cr, {0, 0, 0});
    cairo_fill(cr);
    TextPath(cr, text, x, baseline, size);
    SetColor(cr, color);
    cairo_fill(cr);
}

// A planet lit from the upper left; its night side is solid black. Its edge
// is opaque all round: a faint halo over the see-through sky would break up
// into dots when the picture is reduced.
void Planet(cairo_t* cr, double x, double y, double r, Rgb day, Rgb rim) {
    // This disc is one unit larger than the planet. The disc drawn over it next leaves just a thin
    // rim, bright at the upper left and black from past the centre towards the lower right.
    cairo_arc(cr, x, y, r + 1.0, 0, 2 * M_PI);
    cairo_pattern_t* limb =
        cairo_pattern_create_linear(x - r * 0.7, y - r * 0.7, x + r * 0.3, y + r * 0.3);
    cairo_pattern_add_color_stop_rgb(limb, 0, rim.r, rim.g, rim.b);
    cairo_pattern_add_color_stop_rgb(limb, 1, 0, 0, 0);
    cairo_set_source(cr, limb);
    cairo_fill(cr);
    cairo_pattern_destroy(limb);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    SetColor(cr, {0, 0, 0});
    // The path is kept because the day side is filled into the same disc below.
    cairo_fill_preserve(cr);
    cairo_pattern_t* lit = cairo_pattern_create_radial(x - r * 0.55, y - r * 0.6, r * 0.1,
                                                       x - r * 0.2, y - r * 0.2, r * 1.05);
    cairo_pattern_add_color_stop_rgba(lit, 0, day.r, day.g, day.b, 1);
    cairo_pattern_add_color_stop_rgba(lit, 0.55, day.r * 0.45, day.g * 0.45, day.b * 0.45, 1);
    // The light has run out at 0.85 of the way to the outer circle. Gradients repeat their last
    // colour beyond the end, so the rest of the disc stays black.
    cairo_pattern_add_color_stop_rgba(lit, 0.85, 0, 0, 0, 1);
    cairo_set_source(cr, lit);
    cairo_fill(cr);
    cairo_pattern_destroy(lit);
    // Bands of cloud on the day side.
    cairo_save(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_clip(cr);
    // The fixed seed gives the same bands in every run. Adding or reordering draws from rng
    // changes all the bands after that point.
    Rng rng(0x91A);
    for (int i = 0; i < 9; ++i) {
        // Band tops lie between 0.9 r above the centre and 0.2 r below it. For y = 64 and r = 54
        // that is 15.4 to 74.8.
        const double by = y - r + rng.Uniform(0.1, 1.2) * r;
        cairo_rectangle(cr, x - r, by, 2 * r, rng.Uniform(2, 7));
        SetColor(cr, {1, 1, 1}, 0.05);
        cairo_fill(cr);
    }
    // Lifts the clip to the disc; without this, whatever the caller draws next would be cut off at
    // the planet's edge.
    cairo_restore(cr);
}

// Places the ship so that the point (50, 21) of its own drawing lands on (x, y). Cairo applies the
// last transform first: the ship is moved to the origin, scaled, turned and then carried to its
// place. Negative degrees lift its right-hand end, because y runs downwards.
void Ship(cairo_t* cr, double x, double y, double scale, double degrees) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, degrees * M_PI / 180);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -50, -21);
    PaintShip(cr, 3);
    cairo_restore(cr);
}

// The order of the ends matters: the line is fully transparent at (x0, y0) and brightest at (x1,
// y1), so the second point belongs at the ship. The line width stays set in the context
// afterwards.
void Trail(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.3, 0.6, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.6, 0.85, 1, 0.9);
    cairo_set_source(cr, p);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
}

}  // namespace

// Paints from the widest layer to the narrowest: glow, rim, then the chrome fill, which hides the
// inner half of both strokes. At size 100 the rim reaches 2.5 units beyond the letters and the
// glow 5. The caller's transform and clip are restored at the end.
void PaintTitleWord(cairo_t* cr, const char* word, double x, double baseline, double size,
                    double spacing) {
    cairo_save(cr);
    // Slant forward around the baseline.
    cairo_matrix_t shear;
    // Maps x to x - 0.18 * (y - baseline), so points on the baseline stay put and a point 50 units
    // above it moves 9 to the right. Without the last x term the whole word would drift sideways
    // with its baseline.
    cairo_matrix_init(&shear, 1, 0, -0.18, 1, 0.18 * baseline, 0);
    cairo_transform(cr, &shear);
    WordPath(cr, word, x, baseline, size, spacing);
    // Each stroke, fill and clip below clears the current path, so a copy is kept and appended
    // again before each layer. It has to be freed with cairo_path_destroy.
    cairo_path_t* path = cairo_copy_path(cr);
    // The letters are taken to be 0.73 of the size high; both the chrome gradient and the
    // highlight hang from this height.
    const double top = baseline - size * 0.73;
    cairo_set_line_width(cr, size * 0.1);
    SetColor(cr, Hex(0xFF7010), 0.35);
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    cairo_set_line_width(cr, size * 0.05);
    SetColor(cr, Hex(0x0A0C18));
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    Chrome(cr, top, baseline);
    // A thin highlight along the top of the letters.
    cairo_append_path(cr, path);
    cairo_clip(cr);
    // The strip is far wider than the word; the clip to the letters gives it its shape.
    cairo_rectangle(cr, 0, top, 2000, size * 0.05);
    SetColor(cr, {1, 1, 1}, 0.8);
    cairo_fill(cr);
    cairo_path_destroy(path);
    cairo_restore(cr);
}

// The same seed and arguments give the same field each time, as position, brightness and tint come
// from one generator in a fixed order.
void PaintStars(cairo_t* cr, double width, double height, int count, unsigned seed) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const double x = rng.Uniform(0, width), y = rng.Uniform(0, height),
                     b = rng.Uniform(0.35, 1);
        // A remainder of 1 or 2 gives a grey star, 0 a slightly blue one, so about one star in
        // three is tinted.
        const Rgb tint = rng.Next() % 3 ? Rgb{b, b, b} : Rgb{b * 0.8, b * 0.9, b};
        // Rounding down to whole units keeps each star on exactly one unit square instead of
        // smearing it over its neighbours.
        cairo_rectangle(cr, std::floor(x), std::floor(y), 1, 1);
        SetColor(cr, tint);
        cairo_fill(cr);
        // Brightness runs from 0.35 to 1, so roughly 15 percent of the stars pass 0.9 and get a
        // glow, centred on their square.
        if (b > 0.9) Glow(cr, std::floor(x) + 0.5, std::floor(y) + 0.5, 2, tint, 0.5);
    }
}

Bitmap DrawSplash() {
    Sheet sheet(PictureSplash, 4);
    cairo_t* cr = sheet.Context();
    Planet(cr, 572, 64, 54, Hex(0x3A8CC0), Hex(0x60B0FF));
    // Ends where the ship's drawing begins: its x = 0 lies 50 * 1.25 units left of 120, at about
    // 57.5. The ship is painted afterwards and covers the join.
    Trail(cr, 0, 214, 60, 206);
    Ship(cr, 120, 200, 1.25, -4);
    PaintTitleWord(cr, "QUARNET", 330, 118, 100, 6);
    // The sub-line between two rules.
    for (auto [x0, x1] : {Point{120, 210}, Point{430, 520}}) {
        // Point serves here as a pair of x values, the start and end of one rule. The two rules
        // mirror each other around 320, where the caption between them is centred.
        cairo_rectangle(cr, x0, 146, x1 - x0, 2);
        SetColor(cr, Hex(0xFF8A20));
        cairo_fill(cr);
    }
    Caption(cr, "SPIELBARE DEMO", 320, 155, 20, Hex(0xFFD060));
    Caption(cr, "LEERTASTE: SPIEL STARTEN      ESC: BEENDEN", 340, 232, 14, {1, 1, 1});
    Caption(cr, "\xC2\xA9 GLIMMERKANT SOFTWARE", 340, 254, 9, Hex(0x9AB0D0));
    return sheet.Reduce(KeyRule::Blue7, true);
}

Bitmap DrawSplashEnd() {
    Sheet sheet(PictureSplashEnd, 4);
    cairo_t* cr = sheet.Context();
    PaintStars(cr, 640, 300, 260, 0xE4D);
    // Sunrise over a planet's edge. The closing screen around the picture is
    // black, so the planet fades to black before the picture's sides and bottom.
    Planet(cr, 320, 880, 600, Hex(0x2A4A70), Hex(0xFFA040));
    cairo_save(cr);
    // One unit more than the planet's radius, so that the rim is darkened too while the clip keeps
    // the sky and stars above it as they are.
    cairo_arc(cr, 320, 880, 601, 0, 2 * M_PI);
    cairo_clip(cr);
    cairo_translate(cr, 320, 282);
    // The radii 170 and 300 hold sideways; downwards they shrink to about 65 and 115. The planet
    // is thus fully black from x = 20 and 620 outwards and from y = 397 down.
    cairo_scale(cr, 1, 1 / 2.6);  // a wide ellipse: the bottom counts as far as the sides
    cairo_pattern_t* dusk = cairo_pattern_create_radial(0, 0, 170, 0, 0, 300);
    cairo_pattern_add_color_stop_rgba(dusk, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(dusk, 1, 0, 0, 0, 1);
    cairo_set_source(cr, dusk);
    cairo_paint(cr);
    cairo_pattern_destroy(dusk);
    cairo_restore(cr);
    // The sun is added after the clip and the dusk are gone, so its glow spreads into the sky and
    // isn't dimmed.
    Glow(cr, 320, 282, 90, {1, 0.6, 0.2}, 0.6);
    Glow(cr, 320, 281, 22, {1, 0.95, 0.8}, 1.0);
    Trail(cr, 330, 190, 420, 160);
    Ship(cr, 460, 148, 0.8, -14);
    PaintTitleWord(cr, "QUARNET", 320, 84, 64, 4);
    // A \x escape swallows every hex digit that follows it. The R after \x9C ends it here, but a
    // letter from A to F would need the literal split in two.
    Caption(cr, "DANKE F\xC3\x9CRS SPIELEN!", 320, 200, 30, Hex(0xFFE070));
    Caption(cr, "Die Vollversion erscheint bald.", 320, 232, 16, {1, 1, 1});
    Caption(cr, "EIN SPIEL VON GLIMMERKANT SOFTWARE", 320, 262, 11, Hex(0x9AB0D0));
    Caption(cr, "ESC: BEENDEN", 320, 380, 12, Hex(0xC0C8D8));
    return sheet.Reduce(KeyRule::Value0x22, true);
}

Bitmap DrawLogo() {
    Sheet sheet(PictureLogo, 4);
    cairo_t* cr = sheet.Context();
    // The emblem: a cut crystal in a ring.
    cairo_arc(cr, 43, 43, 36, 0, 2 * M_PI);
    cairo_set_line_width(cr, 4);
    SetColor(cr, Hex(0x8090B0));
    cairo_stroke(cr);
    // mid lies on the line from left to right, so the four triangles meet there and fill the
    // crystal's outline without gaps. Moving one corner moves every facet that shares it.
    const Point tip{43, 12}, left{22, 36}, right{64, 36}, low{43, 74}, mid{43, 36};
    // Paired by index with tris: the upper left facet is the lightest and the lower right one the
    // darkest.
    const Rgb facets[4] = {Hex(0x9FE8FF), Hex(0x40A0E0), Hex(0x7040C0), Hex(0x281860)};
    const Point tris[4][3] = {
        {tip, left, mid}, {tip, mid, right}, {left, mid, low}, {mid, right, low}};
    for (int i = 0; i < 4; ++i) {
        Polygon(cr, {tris[i][0], tris[i][1], tris[i][2]});
        SetColor(cr, facets[i]);
        cairo_fill(cr);
    }
    Polygon(cr, {tip, right, low, left});
    Outline(cr, 1.2);
    Glow(cr, 36, 24, 6, {0.8, 0.95, 1}, 0.9);
    // The name and the line under it.
    cairo_move_to(cr, 92, 52);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 33);
    cairo_text_path(cr, kStudio);
    FillMetal(cr, 24, 52, Hex(0xB8C4DC));
    cairo_rectangle(cr, 92, 60, 300, 1.5);
    SetColor(cr, Hex(0x40A0E0));
    cairo_fill(cr);
    cairo_move_to(cr, 93, 77);
    // Only the size changes; the bold face chosen above still applies.
    cairo_set_font_size(cr, 12);
    cairo_text_path(cr, "S O F T W A R E   P R \xC3\x84 S E N T I E R T");
    SetColor(cr, Hex(0x9FE8FF));
    cairo_fill(cr);
    return sheet.Reduce(KeyRule::Black, true);
}

Bitmap DrawQuarnetWord() {
    Sheet sheet(PictureQuarnet, 4);
    // The letters reach up to about y = 3 and the glow 2.4 units further, so the word only just
    // fits below the top edge. A larger size needs a lower baseline.
    PaintTitleWord(sheet.Context(), "QUARNET", 247, 38, 48, 18);
    return sheet.Reduce(KeyRule::Black, true);
}
