// The player's ship, the Zuduzov, facing right: 36 frames and the hit flash.
#include "ShipArt.h"

#include <cmath>
#include <tuple>

#include "Art.h"
#include "Draw.h"
#include "Rng.h"
#include "Sheet.h"

namespace {

const Rgb kHull = Hex(0xB8C2D4);
const Rgb kDark = Hex(0x4A5468);
const Rgb kStripe = Hex(0x1E5BE8);
const Rgb kFlame = Hex(0x4A8CFF);

// Only builds the path. DrawShip needs it twice, because clipping to the hull uses the path up
// before the outline is drawn.
void FuselagePath(cairo_t* cr) {
    cairo_move_to(cr, 18, 16.5);
    cairo_curve_to(cr, 40, 11.5, 70, 12.5, 97, 21.5);
    cairo_curve_to(cr, 80, 27.5, 50, 30.5, 18, 29);
    cairo_close_path(cr);
}

// The mount starts 2 pixels before x0 and the muzzle ends 0.4 past x1, so a barrel from 64 to 90
// covers 62 to 90.4.
void Barrel(cairo_t* cr, double x0, double x1, double y) {
    cairo_rectangle(cr, x0, y - 1.1, x1 - x0, 2.2);
    FillMetal(cr, y - 1.1, y + 1.1, kDark);
    cairo_rectangle(cr, x0 - 2, y - 1.8, 6, 3.6);  // mount
    FillMetal(cr, y - 1.8, y + 1.8, Hex(0x6C7488));
    cairo_rectangle(cr, x1 - 1.2, y - 1.4, 1.6, 2.8);  // muzzle
    FillMetal(cr, y - 1.4, y + 1.4, Hex(0xE0A040));
}

// Alpha falls to zero exactly at radius r, so the filled circle shows no edge.
void Scorch(cairo_t* cr, double x, double y, double r) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.06, 0.04, 0.03, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 0.16, 0.09, 0.05, 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.2, 0.12, 0.06, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Each spark takes four numbers from rng. Changing a count or the order of calls therefore changes
// every later spark, and the hit flash too.
void Sparks(cairo_t* cr, Rng& rng, double x, double y, int count) {
    for (int i = 0; i < count; ++i) {
        // Y grows downwards, so these negative angles throw the sparks upwards in a fan.
        const double a = rng.Uniform(-2.6, -0.3), len = rng.Uniform(2, 6);
        const double sx = x + rng.Uniform(-2, 2), sy = y + rng.Uniform(-1, 1);
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        SetColor(cr, {1, 0.8, 0.3}, 0.9);
        cairo_set_line_width(cr, 0.7);
        cairo_move_to(cr, sx, sy);
        cairo_line_to(cr, sx + std::cos(a) * len, sy + std::sin(a) * len);
        cairo_stroke(cr);
        cairo_restore(cr);
        Glow(cr, sx + std::cos(a) * len, sy + std::sin(a) * len, 1.3, {1, 0.9, 0.5}, 0.9);
    }
}

// One frame: `guns` forward guns, `phase` 0/1 for the flame and lights.
void DrawShip(cairo_t* cr, int guns, bool damaged, int phase, Rng& rng) {
    // Engine flame behind everything.
    const double flame = phase ? 7.5 : 10.0;
    // The centre moves with the length, from 3.5 at length 10 to 4.625 at 7.5, so the flame
    // shortens towards the nozzle.
    GlowEllipse(cr, 8 - flame * 0.45, 22.5, flame, phase ? 4.0 : 4.8, kFlame, 1.0);
    GlowEllipse(cr, 7, 22.5, 4, 2.4, {0.8, 0.9, 1}, 1.0);

    // Far wing.
    Polygon(cr, {{32, 27}, {62, 28}, {50, 37.5}, {27, 39.5}, {24, 36}});
    FillMetal(cr, 27, 39.5, kDark, true);
    Outline(cr);
    // Engine pod and nozzle.
    cairo_rectangle(cr, 10, 15.5, 20, 14);
    FillMetal(cr, 15.5, 29.5, Hex(0x8490A8), true);
    Outline(cr);
    // The circle is built under the scale, but the points are fixed once added. Restoring first
    // leaves an ellipse of 2.6 by 6.2 and normal units for what follows.
    cairo_save(cr);
    cairo_translate(cr, 9.5, 22.5);
    cairo_scale(cr, 2.6, 6.2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColor(cr, Hex(0x1A2030));
    cairo_fill(cr);
    GlowEllipse(cr, 9.5, 22.5, 2.2, 5.0, kFlame, 0.9);
    // Dorsal fin with a red tip.
    Polygon(cr, {{17, 17}, {32, 15.5}, {23, 6}, {15, 6}});
    FillMetal(cr, 6, 17, kHull, true);
    Outline(cr);
    Polygon(cr, {{15, 6}, {23, 6}, {25, 8.2}, {16, 8.2}});
    SetColor(cr, Hex(0xD02828));
    cairo_fill(cr);

    // Fuselage with stripe and panel seams.
    FuselagePath(cr);
    FillMetal(cr, 12.5, 30, kHull, true);
    cairo_save(cr);
    // The stripe, seams and scorch marks run past the hull on purpose; this clip trims them to its
    // shape until the restore.
    cairo_clip(cr);
    cairo_set_line_width(cr, 1.8);
    SetColor(cr, kStripe);
    cairo_move_to(cr, 18, 24.2);
    cairo_curve_to(cr, 45, 24, 75, 23.5, 98, 21.8);
    cairo_stroke(cr);
    SetColor(cr, Hex(0x2A3040), 0.6);
    cairo_set_line_width(cr, 0.45);
    for (double x : {34.0, 50.0, 80.0}) {
        cairo_move_to(cr, x, 10);
        cairo_line_to(cr, x - 1, 32);
    }
    cairo_stroke(cr);
    if (damaged) {
        Scorch(cr, 40, 21, 7);
        Scorch(cr, 73, 24, 5);
        Scorch(cr, 22, 25, 4.5);
        SetColor(cr, {0.05, 0.04, 0.03}, 0.9);
        cairo_set_line_width(cr, 0.7);
        Polygon(cr, {{36, 16}, {39, 19}, {37, 21}, {42, 24}});
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // Drawn after the clip is lifted, so the line keeps its full width and covers the trimmed ends
    // of the stripe and seams.
    FuselagePath(cr);
    Outline(cr);

    // Canopy: the part of an ellipse above the hull line.
    cairo_save(cr);
    // The window ends at y = 19.2 while the ellipse spans 12.4 to 22.8, so only its upper part
    // shows.
    cairo_rectangle(cr, 40, 5, 50, 14.2);
    cairo_clip(cr);
    cairo_save(cr);
    cairo_translate(cr, 65, 17.6);
    cairo_scale(cr, 12.5, 5.2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    // Copied after the scale is undone, so appending it later under the same transform gives the
    // same curve for the outline. The copy must be freed with cairo_path_destroy.
    cairo_path_t* canopy = cairo_copy_path(cr);
    FillGlass(cr, 12.4, 19, damaged ? Hex(0x1F6E86) : Hex(0x22A8E0));
    cairo_append_path(cr, canopy);
    Outline(cr, 0.5);
    cairo_path_destroy(canopy);
    cairo_restore(cr);
    SetColor(cr, {1, 1, 1}, 0.85);
    cairo_set_line_width(cr, 0.8);
    cairo_move_to(cr, 58, 14.3);
    cairo_curve_to(cr, 62, 13.2, 67, 13.2, 71, 14.2);
    cairo_stroke(cr);
    // Only the damaged ship's canopy light flickers, dimming in phase 1.
    Glow(cr, 66, 16.5, 6, {0.2, 0.7, 1.0}, damaged && phase ? 0.2 : 0.35);

    // Near canard.
    Polygon(cr, {{70, 24.5}, {83, 25}, {77, 29.5}, {69, 29}});
    FillMetal(cr, 24.5, 29.5, Hex(0x8490A8), true);
    Outline(cr);

    // Guns: one under the nose, a second on the wing, a third on the spine.
    Barrel(cr, 64, 90, 27.2);
    // Guns add up: 3 draws all three barrels, and the one under the nose is there for any count.
    if (guns >= 2) Barrel(cr, 42, 66, 33.2);
    if (guns >= 3) Barrel(cr, 36, 58, 12.6);

    // Navigation lights blink with the phase.
    Glow(cr, 28, 38.5, phase ? 1.2 : 2.6, {1, 0.15, 0.1}, phase ? 0.4 : 1.0);
    Glow(cr, 16.5, 6.8, phase ? 2.6 : 1.2, {0.2, 1, 0.3}, phase ? 1.0 : 0.4);

    if (damaged) {
        GlowEllipse(cr, 41, 16.5, 3.5, 2.2, {1, 0.45, 0.1}, phase ? 0.8 : 1.0);
        // The two spark sources jump between places with the phase. Together they draw five
        // sparks, so a damaged frame uses 20 random numbers.
        Sparks(cr, rng, phase ? 42 : 74, phase ? 16.5 : 22.5, 3);
        Sparks(cr, rng, phase ? 23 : 38, phase ? 21 : 18, 2);
    }
}

void DrawHitFlash(cairo_t* cr, Rng& rng) {
    // A shield bubble lighting up around the ship (which sits 30 pixels in).
    for (auto [width, alpha, color] :
         {std::tuple{4.0, 0.35, Rgb{0.2, 0.5, 1}}, std::tuple{2.0, 0.7, Rgb{0.4, 0.8, 1}},
          std::tuple{0.8, 1.0, Rgb{0.9, 0.97, 1}}}) {
        // Three rings on one ellipse, wide and faint first, thin and bright last, read as a
        // glowing edge. The scale is undone before the stroke, or the pen would be stretched 58 by
        // 17 as well.
        cairo_save(cr);
        cairo_translate(cr, 80, 20);
        cairo_scale(cr, 58, 17);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_set_line_width(cr, width);
        SetColor(cr, color, alpha);
        cairo_stroke(cr);
    }
    // Crackling arcs where the hit landed.
    cairo_set_line_width(cr, 0.8);
    for (int arc = 0; arc < 6; ++arc) {
        const double a0 = rng.Uniform(0, 2 * M_PI);
        // Every arc starts on the bubble's rim, which reaches from x 22 to 138 and y 3 to 37.
        double x = 80 + 58 * std::cos(a0), y = 20 + 17 * std::sin(a0);
        cairo_move_to(cr, x, y);
        for (int step = 0; step < 4; ++step) {
            // Each step closes 12% of the distance to the centre, plus jitter. Without jitter, 58
            // pixels would shrink to about 35 after four steps.
            x += (80 - x) * 0.12 + rng.Uniform(-3, 3);
            y += (20 - y) * 0.12 + rng.Uniform(-2, 2);
            cairo_line_to(cr, x, y);
        }
        SetColor(cr, {0.75, 0.9, 1}, 0.9);
        cairo_stroke(cr);
    }
    Glow(cr, 136, 20, 5, {0.5, 0.8, 1}, 1.0);
    Glow(cr, 24, 20, 5, {0.5, 0.8, 1}, 1.0);
}

}  // namespace

// Draws the undamaged ship in phase 0 without setting a cell or clip, so the caller places and
// scales it through cr.
void PaintShip(cairo_t* cr, int guns) {
    Rng noSparks(0);  // sparks are drawn only on the damaged ship
    DrawShip(cr, guns, false, 0, noSparks);
}

Bitmap DrawZuduzov() {
    Sheet sheet(PictureZuduzov, 4);
    cairo_t* cr = sheet.Context();
    // One generator serves all frames in order, so the arcs of the hit flash depend on the sparks
    // drawn before it.
    Rng rng(0x2D0D0F);
    // Attitudes of the six frames: level, sinking (nose down), climbing.
    const double tilt[6] = {0, 0, 5, 5, -5, -5};
    for (int frame = 0; frame < ShipCells.frameCount; ++frame) {
        // Six poses per gun count, and three gun counts intact, then again damaged from frame 18.
        // Frame 20 gives look 0 and pose 2: one gun, damaged, tilted 5 degrees.
        const int look = frame / 6 % 3, pose = frame % 6;
        sheet.BeginCell(ShipCells, frame);
        // The two shifts make the ship turn about (54, 21) instead of the cell's corner. With y
        // downwards a positive angle turns clockwise, lowering the nose on the right.
        cairo_translate(cr, 54, 21);
        cairo_rotate(cr, tilt[pose] * M_PI / 180);
        cairo_translate(cr, -54, -21);
        // Both poses of a pair share a tilt, so only the phase changes between them, apart from
        // the random sparks.
        DrawShip(cr, look + 1, frame >= 18, pose % 2, rng);
        sheet.EndCell();
    }
    sheet.BeginCell(ShipHitFlashCell, 0);
    DrawHitFlash(cr, rng);
    sheet.EndCell();
    return sheet.Reduce(KeyRule::Black, true);
}
