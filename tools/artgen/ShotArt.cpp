// Every shot on one sheet: lasers, the player's rising and falling bolts, the
// Rudized I's rocket in its directions and the Schrauber's energy ball.
// The bolt cells overlap (the last rising frame is the first falling one, the
// last falling one is the upward rocket), so the bolts are drawn upright and
// symmetric, centred where the rocket sits. Rocket cells the game never draws
// are left empty.
#include <cmath>

#include "Art.h"
#include "Draw.h"
#include "Noise.h"
#include "Sheet.h"
#include "core/PictureFiles.h"

namespace {

void Beam(cairo_t* cr, double x0, double x1, double y, double thickness, Rgb color) {
    const double cx = (x0 + x1) / 2, half = (x1 - x0) / 2;
    GlowEllipse(cr, cx, y, half, thickness * 1.6, color, 1.0);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_set_line_width(cr, thickness * 0.6);
    SetColor(cr, Mix(color, {1, 1, 1}, 0.75));
    cairo_move_to(cr, x0 + thickness, y);
    cairo_line_to(cr, x1 - thickness, y);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// An upright plasma bolt, frame 0 .. 5 pulsing.
void Bolt(cairo_t* cr, int frame) {
    const double pulse = 0.5 + 0.5 * std::cos(frame * 2 * M_PI / 6);
    GlowEllipse(cr, 10, 9, 4.5 + pulse, 8.5, {1, 0.55, 0.1}, 0.9);
    GlowEllipse(cr, 10, 9, 2.0 + 0.6 * pulse, 6.5, {1, 0.9, 0.4}, 1.0);
    // Small sparkles trailing on both ends.
    Glow(cr, 10 + 2.5 * std::sin(frame * 1.9), 2.5 + frame % 2, 1.4, {1, 0.8, 0.3}, 0.9);
    Glow(cr, 10 - 2.5 * std::sin(frame * 1.9), 15.5 - frame % 2, 1.4, {1, 0.8, 0.3}, 0.9);
}

// The rocket, pointing up before rotation; `flicker` picks the flame.
void Rocket(cairo_t* cr, double degrees, bool flicker) {
    cairo_save(cr);
    cairo_translate(cr, 10, 10);
    cairo_rotate(cr, degrees * M_PI / 180);
    GlowEllipse(cr, 0, flicker ? 7.5 : 6.8, 2.2, flicker ? 3.6 : 2.6, {1, 0.5, 0.1}, 1.0);
    Glow(cr, 0, 5.5, 1.6, {1, 0.95, 0.7}, 1.0);
    Polygon(cr, {{-1.8, 2.5}, {-4.2, 6}, {-1.8, 5}});
    Polygon(cr, {{1.8, 2.5}, {4.2, 6}, {1.8, 5}});
    SetColor(cr, Hex(0x8A2020));
    cairo_fill(cr);
    cairo_rectangle(cr, -1.9, -4, 3.8, 9);
    cairo_pattern_t* p = cairo_pattern_create_linear(-1.9, 0, 1.9, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.35, 0.36, 0.4);
    cairo_pattern_add_color_stop_rgb(p, 0.35, 0.95, 0.95, 0.98);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.3, 0.3, 0.34);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_move_to(cr, -1.9, -4);
    cairo_curve_to(cr, -1.9, -6.5, -0.5, -8, 0, -8.3);
    cairo_curve_to(cr, 0.5, -8, 1.9, -6.5, 1.9, -4);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xE03020));
    cairo_fill(cr);
    cairo_restore(cr);
}

// Rocket frame -> heading in degrees clockwise from up; 8 is the partner of 0.
constexpr double kRocketHeading[16] = {0, 15,    30,  45,  67.5,  90,  112.5, 135,
                                       0, 157.5, 180, 225, 247.5, 270, 292.5, 315};

void EnergyBall(Sheet& sheet, int x, int y, int frame, const Noise& noise) {
    const double radius = 7.5 + 1.0 * std::sin(frame * 4 * M_PI / 18);
    const double spin = frame * 2 * M_PI / 18;
    sheet.Shade(
        x, y, 25, 25,
        [&](double u, double v) {
            const double dx = u - 12.5, dy = v - 12.5, d = std::hypot(dx, dy) / radius;
            const double rx = dx * std::cos(spin) - dy * std::sin(spin),
                         ry = dx * std::sin(spin) + dy * std::cos(spin);
            const double n = noise.Fractal(rx * 0.32 + 40, ry * 0.32 + 40, 3);
            double i = std::exp(-d * d * 2.0) * (0.55 + 0.9 * n) +
                       0.5 * std::exp(-std::pow((d - 0.95) * 5, 2)) * n;
            i = Clamp01(i);
            const Rgb c = i > 0.75 ? Mix({1, 0.5, 1}, {1, 1, 1}, (i - 0.75) * 4)
                                   : Mix({0.35, 0.05, 0.6}, {1, 0.5, 1}, i / 0.75);
            const double a = Smooth(0.08, 0.35, i);
            return Rgba{c.r * a, c.g * a, c.b * a, a};
        },
        true);
}

}  // namespace

Bitmap DrawWaffen() {
    Sheet sheet(PictureWaffen, 4);
    cairo_t* cr = sheet.Context();
    sheet.BeginCell(PlayerLaserCell, 0);
    Beam(cr, 1, 29, 3, 2.2, {0.2, 0.8, 1});
    sheet.EndCell();
    sheet.BeginCell(EnemyLaserCell, 0);
    Beam(cr, 1, 29, 3, 2.2, {1, 0.15, 0.1});
    sheet.EndCell();
    sheet.BeginCell(JaegerLaserCell, 0);
    Beam(cr, 0.5, 12.5, 1.5, 1.1, {1, 0.45, 0.1});
    sheet.EndCell();
    // The falling bolt's grid starts on the rising one's second row: falling
    // frame 0 is rising frame 5, and falling frame 5 is the rockets' first cell.
    for (int f = 0; f < RisingShotCells.frameCount; ++f) {
        sheet.BeginCell(RisingShotCells, f);
        Bolt(cr, f);
        sheet.EndCell();
    }
    for (int f = 1; f < FallingShotCells.frameCount - 1; ++f) {
        sheet.BeginCell(FallingShotCells, f);
        Bolt(cr, f);
        sheet.EndCell();
    }
    // Only the rocket frames the game draws: the others stay empty, so the last
    // falling bolt, which shares its cell with rockets 0 and 1, shows rocket 0 alone.
    for (int f : RocketDrawnFrames) {
        sheet.BeginCell(RocketCells, f);
        Rocket(cr, kRocketHeading[f], f == 8);
        sheet.EndCell();
    }
    const Noise noise(0xBA11);
    for (int f = 0; f < EnergyBallCells.frameCount; ++f)
        EnergyBall(sheet, CellLeft(EnergyBallCells, f), CellTop(EnergyBallCells, f), f, noise);
    return sheet.Reduce(KeyRule::Black, true);
}
