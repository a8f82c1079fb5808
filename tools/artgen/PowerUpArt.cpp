// Power-ups: for each kind an opened item (a glowing icon, 15 frames) and a
// closed capsule that tumbles (8 frames). Kinds: 1 guns, 2 energy, 3 mega
// bomb, 4 speed. Frame 0 of the open items doubles as the status bar icon.
#include <cmath>

#include "Art.h"
#include "Draw.h"
#include "Sheet.h"

namespace {

struct Kind {
    Rgb color;
};

const Kind kKinds[4] = {{{1, 0.6, 0.15}}, {{0.3, 1, 0.35}}, {{1, 0.25, 0.2}}, {{0.25, 0.7, 1}}};

void GunIcon(cairo_t* cr) {
    cairo_rectangle(cr, 8, 10.2, 12.5, 2.8);
    FillMetal(cr, 10.2, 13, Hex(0xB0B8C8));
    cairo_rectangle(cr, 5, 8.6, 9, 6.4);
    FillMetal(cr, 8.6, 15, Hex(0x8890A0), true);
    Outline(cr, 0.5);
    Polygon(cr, {{6.5, 14.5}, {11, 14.5}, {10, 19.5}, {5.8, 19.5}});
    FillMetal(cr, 14.5, 19.5, Hex(0x705040), true);
    Outline(cr, 0.5);
    cairo_rectangle(cr, 6, 10.8, 7, 1.3);
    SetColor(cr, Hex(0xFF9A20));
    cairo_fill(cr);
    Glow(cr, 21, 11.6, 2.6, {1, 0.7, 0.2}, 1.0);
}

void EnergyIcon(cairo_t* cr) {
    cairo_rectangle(cr, 10.5, 4.8, 4, 2.2);
    FillMetal(cr, 4.8, 7, Hex(0xC8CCD0));
    cairo_rectangle(cr, 8.3, 6.8, 8.4, 13.2);
    FillMetal(cr, 6.8, 20, Hex(0x30C040), true);
    Outline(cr, 0.6);
    Polygon(cr, {{13.8, 8.2}, {9.8, 13.8}, {12.4, 13.8}, {11.2, 18.6}, {15.2, 12.4}, {12.6, 12.4}});
    SetColor(cr, Hex(0xFFF8C0));
    cairo_fill(cr);
}

// Drawn high in the cell: the status bar's charge icon is the top of this
// cell, 5 rows a charge, stretched to 20 x 20, so the bomb must show early.
void BombIcon(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 0, -2.0);
    cairo_move_to(cr, 13.5, 7.5);
    cairo_curve_to(cr, 14, 5, 16, 5.5, 17, 3.6);
    SetColor(cr, Hex(0xC8B090));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    Glow(cr, 17.2, 3.4, 2.2, {1, 0.8, 0.3}, 1.0);
    cairo_rectangle(cr, 11, 6.8, 4.4, 2.6);
    FillMetal(cr, 6.8, 9.4, Hex(0x9098A0));
    // A dark steel ball with a bright highlight and a white-hot fuse: the status bar
    // shows the top of this icon stretched as the charge grows, and red on red read
    // as a smear there.
    cairo_arc(cr, 12.8, 14.2, 6.3, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(10.6, 11.6, 0.4, 12.8, 14.2, 6.5);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.95, 0.96, 1);
    cairo_pattern_add_color_stop_rgb(p, 0.28, 0.42, 0.45, 0.52);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.07, 0.07, 0.09);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Outline(cr, 0.5);
    cairo_rectangle(cr, 8.5, 14.6, 8.6, 2.0);
    SetColor(cr, Hex(0xE8C030));
    cairo_fill(cr);
    Glow(cr, 17.2, 3.4, 2.0, {1, 1, 0.85}, 1.0);
    cairo_restore(cr);
}

void SpeedIcon(cairo_t* cr) {
    for (double x : {5.5, 11.5}) {
        Polygon(cr, {{x, 6.5},
                     {x + 4.5, 6.5},
                     {x + 10, 12.5},
                     {x + 4.5, 18.5},
                     {x, 18.5},
                     {x + 5.5, 12.5}});
        FillMetal(cr, 6.5, 18.5, Hex(0x40A8FF), true);
        Outline(cr, 0.5);
    }
    SetColor(cr, {0.6, 0.85, 1}, 0.8);
    cairo_set_line_width(cr, 0.8);
    for (double y : {9.0, 12.5, 16.0}) {
        cairo_move_to(cr, 1.5, y);
        cairo_line_to(cr, 4.5, y);
    }
    cairo_stroke(cr);
}

void OpenFrame(cairo_t* cr, int kind, int frame) {
    const Rgb color = kKinds[kind].color;
    const double pulse = 0.6 + 0.4 * std::cos(frame * 2 * M_PI / 15);
    cairo_arc(cr, 12.5, 12.5, 10.3, 0, 2 * M_PI);
    cairo_pattern_t* back = cairo_pattern_create_radial(12.5, 12.5, 2, 12.5, 12.5, 10.3);
    cairo_pattern_add_color_stop_rgb(back, 0, color.r * 0.35, color.g * 0.35, color.b * 0.35);
    cairo_pattern_add_color_stop_rgb(back, 1, 0.05, 0.06, 0.1);
    cairo_set_source(cr, back);
    cairo_fill(cr);
    cairo_pattern_destroy(back);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_arc(cr, 12.5, 12.5, 10.8, 0, 2 * M_PI);
    cairo_set_line_width(cr, 1.6);
    SetColor(cr, Times(color, pulse));
    cairo_stroke(cr);
    cairo_restore(cr);
    switch (kind) {
    case 0: GunIcon(cr); break;
    case 1: EnergyIcon(cr); break;
    case 2: BombIcon(cr); break;
    default: SpeedIcon(cr); break;
    }
    for (int i = 0; i < 2; ++i) {
        const double a = frame * 2 * M_PI / 15 + i * M_PI;
        Glow(cr, 12.5 + 10.8 * std::cos(a), 12.5 + 10.8 * std::sin(a), 2.2,
             Mix(color, {1, 1, 1}, 0.5), 1.0);
    }
}

void ClosedFrame(cairo_t* cr, int kind, int frame) {
    const Rgb color = kKinds[kind].color;
    cairo_translate(cr, 12.5, 12.5);
    cairo_rotate(cr, frame * M_PI / 8);
    // Pill-shaped shell, lit across its short axis.
    cairo_new_sub_path(cr);
    cairo_arc(cr, -5, 0, 5.5, M_PI / 2, 3 * M_PI / 2);
    cairo_arc(cr, 5, 0, 5.5, -M_PI / 2, M_PI / 2);
    cairo_close_path(cr);
    FillMetal(cr, -5.5, 5.5, Hex(0xA8B0BC), true);
    Outline(cr, 0.6);
    cairo_rectangle(cr, -3, -5.5, 6, 11);
    FillMetal(cr, -5.5, 5.5, color);
    cairo_set_line_width(cr, 0.5);
    SetColor(cr, {0.08, 0.08, 0.1}, 0.8);
    for (double x : {-3.0, 3.0}) {
        cairo_move_to(cr, x, -5.4);
        cairo_line_to(cr, x, 5.4);
    }
    cairo_stroke(cr);
    Glow(cr, 0, 0, frame % 2 ? 2.0 : 3.4, Mix(color, {1, 1, 1}, 0.4), frame % 2 ? 0.6 : 1.0);
}

}  // namespace

Bitmap DrawPowerUps() {
    Sheet sheet(PicturePowerUp, 4);
    for (int kind = 0; kind < 4; ++kind) {
        const CellGrid& open = OpenPowerUpCells[kind];
        for (int f = 0; f < open.frameCount; ++f) {
            sheet.BeginCell(open, f);
            OpenFrame(sheet.Context(), kind, f);
            sheet.EndCell();
        }
        const CellGrid& capsule = CapsuleCells[kind];
        for (int f = 0; f < capsule.frameCount; ++f) {
            sheet.BeginCell(capsule, f);
            ClosedFrame(sheet.Context(), kind, f);
            sheet.EndCell();
        }
    }
    return sheet.Reduce(KeyRule::Black, true);
}
