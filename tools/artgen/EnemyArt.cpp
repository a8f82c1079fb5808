// The enemy craft, all facing left: Kami-Kaze, Jaeger NG, Schrauber, Rudized I.
#include <cmath>

#include "Art.h"
#include "Draw.h"
#include "Sheet.h"

namespace {

const Rgb kRed = {1, 0.15, 0.1};
const Rgb kEngine = {1, 0.45, 0.12};

void Ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void Rivets(cairo_t* cr, std::initializer_list<Point> at) {
    for (const auto& [x, y] : at) {
        cairo_arc(cr, x, y, 0.55, 0, 2 * M_PI);
        SetColor(cr, Hex(0xE8E0D0), 0.9);
        cairo_fill(cr);
    }
}

// Kami-Kaze: a round drone with a visor slit along which a red eye sweeps.
void DrawKamikazeFrame(cairo_t* cr, int frame) {
    GlowEllipse(cr, 22.5, 12.5, 3.5, 2.5, kEngine, 0.9);
    Polygon(cr, {{15, 5}, {22, 2}, {20, 8}});
    Polygon(cr, {{15, 20}, {22, 23}, {20, 17}});
    FillMetal(cr, 2, 23, Hex(0x7A5A50));
    cairo_arc(cr, 12.5, 12.5, 8.5, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(10, 9, 1, 12.5, 12.5, 9);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.95, 0.9, 0.85);
    cairo_pattern_add_color_stop_rgb(p, 0.35, 0.62, 0.52, 0.5);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.2, 0.14, 0.14);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Outline(cr);
    // The visor: a dark slit on the front half.
    cairo_set_line_width(cr, 3.2);
    cairo_arc(cr, 12.5, 12.5, 6.2, M_PI * 0.62, M_PI * 1.38);
    SetColor(cr, Hex(0x140C10));
    cairo_stroke(cr);
    // The sweeping eye: from the top of the slit to the bottom and back.
    const double t = frame < 4 ? frame / 3.0 : (6 - frame) / 3.0 + 0.0;
    const double a = M_PI * (1.32 - 0.64 * t);
    const double ex = 12.5 + 6.2 * std::cos(a), ey = 12.5 - 6.2 * std::sin(a);
    Glow(cr, ex, ey, 3.6, kRed, 1.0);
    Glow(cr, ex, ey, 1.3, {1, 0.8, 0.7}, 1.0);
    Rivets(cr, {{16.5, 8}, {16.5, 17}, {19.5, 12.5}});
}

// Jaeger NG seen from the side, facing left, at `turn` 1 (left) .. -1 (right).
void DrawJaegerShip(cairo_t* cr, int phase) {
    const Rgb hull = Hex(0xA8323A), steel = Hex(0x7C8494);
    // Engine flames at the tail (right).
    GlowEllipse(cr, 64, 16, phase ? 5 : 6.5, 3.0, kEngine, 1.0);
    GlowEllipse(cr, 64, 23, phase ? 6.5 : 5, 3.0, kEngine, 1.0);
    // Fins up and down, swept forward.
    Polygon(cr, {{40, 13}, {56, 12}, {60, 2}, {52, 2}});
    FillMetal(cr, 2, 13, steel, true);
    Outline(cr);
    Polygon(cr, {{40, 26}, {56, 27}, {60, 36}, {51, 36}});
    FillMetal(cr, 26, 36, Times(steel, 0.8), true);
    Outline(cr);
    // Engine block.
    cairo_rectangle(cr, 46, 12, 16, 15);
    FillMetal(cr, 12, 27, steel, true);
    Outline(cr);
    // Dagger hull.
    cairo_move_to(cr, 2, 20);
    cairo_curve_to(cr, 14, 14, 34, 11, 56, 12.5);
    cairo_line_to(cr, 58, 26.5);
    cairo_curve_to(cr, 34, 28, 14, 25, 2, 20);
    cairo_close_path(cr);
    FillMetal(cr, 11, 28, hull, true);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    SetColor(cr, Hex(0x1A1418), 0.7);
    cairo_set_line_width(cr, 0.5);
    for (double x : {24.0, 38.0}) {
        cairo_move_to(cr, x, 8);
        cairo_line_to(cr, x + 1, 30);
    }
    cairo_stroke(cr);
    SetColor(cr, Hex(0xF0C040));
    cairo_rectangle(cr, 30, 21.5, 14, 1.2);
    cairo_fill(cr);
    cairo_restore(cr);
    Outline(cr);
    // Canopy.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, 67, 15.6);
    cairo_clip(cr);
    Ellipse(cr, 20, 16.2, 8, 3.6);
    FillGlass(cr, 12.5, 16, Hex(0xE04020));
    cairo_restore(cr);
    Glow(cr, 19, 14.5, 4, {1, 0.3, 0.1}, 0.45);
    // Gun under the nose.
    cairo_rectangle(cr, 6, 22, 16, 1.8);
    FillMetal(cr, 22, 23.8, Hex(0x3A3E48));
    Glow(cr, 59, 3, phase ? 1.1 : 2.2, {1, 0.2, 0.2}, phase ? 0.4 : 1.0);
}

void DrawJaegerFrame(cairo_t* cr, int frame) {
    // 0/1 level flight to the left, 2..8 the turn, 8/9 level flight to the right.
    double turn = 1;
    if (frame >= 2) turn = std::cos(M_PI * std::min(frame - 1, 7) / 7.0);
    const double sx = std::abs(turn) < 0.2 ? 0.2 * (turn < 0 ? -1 : 1) : turn;
    cairo_translate(cr, 33.5, 19);
    // Turning shows the craft's top, so it also narrows and leans a little.
    cairo_scale(cr, sx, 1.0 - 0.15 * (1 - std::abs(turn)));
    cairo_translate(cr, -33.5, -19);
    DrawJaegerShip(cr, frame % 2);
}

// Schrauber: a manned pod with three wings spinning around it.
void DrawSchrauberFrame(cairo_t* cr, int frame) {
    const double spin = frame * (2 * M_PI / 3) / 9;
    for (int blade = 0; blade < 3; ++blade) {
        cairo_save(cr);
        cairo_translate(cr, 25, 25);
        cairo_rotate(cr, spin + blade * 2 * M_PI / 3);
        cairo_move_to(cr, 0, -2.5);
        cairo_curve_to(cr, 8, -5.5, 18, -4.5, 23.5, 0.5);
        cairo_curve_to(cr, 16, 2.5, 8, 3.5, 0, 2.5);
        cairo_close_path(cr);
        FillMetal(cr, -5, 3.5, Hex(0x9AA4B0), true);
        Outline(cr, 0.5);
        // Warning tips.
        cairo_move_to(cr, 18.5, -3.2);
        cairo_curve_to(cr, 21, -2.5, 22.6, -1.2, 23.5, 0.5);
        cairo_line_to(cr, 18.5, 1.6);
        cairo_close_path(cr);
        SetColor(cr, Hex(0xF0B020));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Pod, facing left, with a green canopy and a hub cap.
    Ellipse(cr, 25, 25, 11, 8.5);
    FillMetal(cr, 16.5, 33.5, Hex(0x5E7A50), true);
    Outline(cr);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, 50, 25);
    cairo_clip(cr);
    Ellipse(cr, 20, 25, 6.5, 5.5);
    FillGlass(cr, 19.5, 25, Hex(0x40E070));
    cairo_restore(cr);
    Glow(cr, 20, 22.5, 4, {0.3, 1, 0.4}, 0.4);
    cairo_arc(cr, 25, 25, 2.6, 0, 2 * M_PI);
    FillMetal(cr, 22.4, 27.6, Hex(0xD0D4DA), true);
    Outline(cr, 0.4);
    GlowEllipse(cr, 36.5, 25, 2.5, 3.5, kEngine, 0.8);
    Glow(cr, 13.5, 25, 1.8, kRed, 0.9);
}

// Rudized I: a heavy armoured gunship with rocket pods above and below.
constexpr double kLaunchTubeX = 24.0;
constexpr double kLaunchTubeY[] = {28.0, 39.0};

void DrawGoliathrFrame(cairo_t* cr, bool launch) {
    const Rgb armour = Hex(0x6E7452), steel = Hex(0x8A8E98);
    GlowEllipse(cr, 65, 32, 3, 8, kEngine, 1.0);
    // Rocket pods.
    for (double y : {5.0, 51.0}) {
        cairo_rectangle(cr, 16, y, 34, 9);
        FillMetal(cr, y, y + 9, steel, true);
        Outline(cr);
        for (double ty : {y + 2.2, y + 6.8}) {
            cairo_arc(cr, 17.8, ty, 1.5, 0, 2 * M_PI);
            SetColor(cr, Hex(0x151518));
            cairo_fill(cr);
        }
    }
    // Main hull: armour plates.
    Polygon(cr, {{8, 22}, {18, 13}, {56, 13}, {64, 20}, {64, 45}, {56, 52}, {18, 52}, {8, 43}});
    FillMetal(cr, 13, 52, armour, true);
    Outline(cr, 0.7);
    Polygon(cr, {{14, 24}, {22, 17}, {52, 17}, {58, 23}, {58, 30}, {14, 30}});
    FillMetal(cr, 17, 30, Mix(armour, {1, 1, 1}, 0.15), true);
    Outline(cr, 0.5);
    Polygon(cr, {{14, 35}, {58, 35}, {58, 42}, {52, 48}, {22, 48}, {14, 41}});
    FillMetal(cr, 35, 48, Times(armour, 0.85), true);
    Outline(cr, 0.5);
    Rivets(cr, {{18, 20}, {30, 19}, {42, 19}, {54, 20}, {18, 45}, {30, 46}, {42, 46}, {54, 45}});
    // Cannon and the bridge slit.
    cairo_rectangle(cr, 0, 30.5, 12, 4);
    FillMetal(cr, 30.5, 34.5, Hex(0x3C3E46), true);
    Outline(cr, 0.5);
    cairo_rectangle(cr, 24, 31, 22, 2.6);
    SetColor(cr, Hex(0x200808));
    cairo_fill(cr);
    cairo_rectangle(cr, 25, 31.6, 20, 1.4);
    SetColor(cr, Hex(0xFF5020));
    cairo_fill(cr);
    Glow(cr, 35, 32.3, 7, {1, 0.3, 0.1}, 0.35);
    // Hazard chevrons on the nose.
    SetColor(cr, Hex(0xE8C030));
    Polygon(cr, {{10, 24}, {13, 21}, {13, 25}});
    cairo_fill(cr);
    Polygon(cr, {{10, 41}, {13, 44}, {13, 40}});
    cairo_fill(cr);
    // The launch tubes, where the rockets come out (the game puts them at
    // x + 16, y + 20 and y + 30, centred 10 further in): two ports mid-hull.
    for (double y : kLaunchTubeY) {
        cairo_arc(cr, kLaunchTubeX, y, 2.2, 0, 2 * M_PI);
        SetColor(cr, Hex(0x2A2C30));
        cairo_fill(cr);
        cairo_arc(cr, kLaunchTubeX, y, 1.4, 0, 2 * M_PI);
        SetColor(cr, Hex(0x0C0C0E));
        cairo_fill(cr);
    }
    if (launch) {
        for (double y : kLaunchTubeY) {
            Glow(cr, kLaunchTubeX, y, 7, {1, 0.6, 0.2}, 1.0);
            Glow(cr, kLaunchTubeX, y, 3, {1, 1, 0.8}, 1.0);
            cairo_save(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
            SetColor(cr, {1, 0.9, 0.5}, 0.9);
            cairo_set_line_width(cr, 0.8);
            // Rays fanning out to the left, the way the rockets leave.
            for (int ray = 0; ray < 6; ++ray) {
                const double a = M_PI * (0.72 + ray * 0.112);
                cairo_move_to(cr, kLaunchTubeX, y);
                cairo_line_to(cr, kLaunchTubeX + std::cos(a) * 9, y - std::sin(a) * 5);
            }
            cairo_stroke(cr);
            cairo_restore(cr);
        }
    }
}

}  // namespace

Bitmap DrawKamikaze() {
    Sheet sheet(PictureKamikaze, 4);
    for (int f = 0; f < KamikazeCells.frameCount; ++f) {
        sheet.BeginCell(KamikazeCells, f);
        DrawKamikazeFrame(sheet.Context(), f);
        sheet.EndCell();
    }
    return sheet.Reduce(KeyRule::Black, true);
}

Bitmap DrawJaeger() {
    Sheet sheet(PictureJaeger, 4);
    for (int f = 0; f < JaegerCells.frameCount; ++f) {
        sheet.BeginCell(JaegerCells, f);
        DrawJaegerFrame(sheet.Context(), f);
        sheet.EndCell();
    }
    return sheet.Reduce(KeyRule::Black, true);
}

Bitmap DrawSchrauber() {
    Sheet sheet(PictureSchrauber, 4);
    for (int f = 0; f < SchrauberCells.frameCount; ++f) {
        sheet.BeginCell(SchrauberCells, f);
        DrawSchrauberFrame(sheet.Context(), f);
        sheet.EndCell();
    }
    return sheet.Reduce(KeyRule::Black, true);
}

Bitmap DrawGoliathr() {
    Sheet sheet(PictureGoliathr, 4);
    for (int f = 0; f < GoliathrCells.frameCount; ++f) {
        sheet.BeginCell(GoliathrCells, f);
        DrawGoliathrFrame(sheet.Context(), f == 1);
        sheet.EndCell();
    }
    return sheet.Reduce(KeyRule::Black, true);
}
