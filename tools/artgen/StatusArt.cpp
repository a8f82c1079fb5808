// The status bar along the top of the play screen and, below it, the lives
// digits 0..9. The game adds the energy and heat bars to the dark slots,
// writes the score at (145, 22) and puts power-up icons into the sockets.
#include <cmath>
#include <string>

#include "Art.h"
#include "Draw.h"
#include "Rng.h"
#include "Sheet.h"

namespace {

const Rgb kPanel = Hex(0x59627A);
const Rgb kLabel = Hex(0xE4F0FF);
const Rgb kSlot = Hex(0x0A0C12);

// A recessed window: dark inside, shadow on top and light on the lower edge.
void Recess(cairo_t* cr, double x, double y, double w, double h) {
    cairo_rectangle(cr, x, y, w, h);
    SetColor(cr, kSlot);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1);
    SetColor(cr, Hex(0x10131A));
    cairo_move_to(cr, x, y + h);
    cairo_line_to(cr, x, y);
    cairo_line_to(cr, x + w, y);
    cairo_stroke(cr);
    SetColor(cr, Hex(0x9AA6C0));
    cairo_move_to(cr, x + w, y);
    cairo_line_to(cr, x + w, y + h);
    cairo_line_to(cr, x, y + h);
    cairo_stroke(cr);
}

void Label(cairo_t* cr, const char* text, double centreX, double baseline, double size = 10) {
    TextPath(cr, text, centreX, baseline + 0.6, size);
    SetColor(cr, {0.02, 0.03, 0.05}, 0.9);
    cairo_fill(cr);
    TextPath(cr, text, centreX, baseline, size);
    SetColor(cr, kLabel);
    cairo_fill(cr);
}

void Screw(cairo_t* cr, double x, double y) {
    cairo_arc(cr, x, y, 2.2, 0, 2 * M_PI);
    FillMetal(cr, y - 2.2, y + 2.2, Hex(0xA0A8B8), true);
    Outline(cr, 0.5);
    cairo_move_to(cr, x - 1.4, y + 1.4);
    cairo_line_to(cr, x + 1.4, y - 1.4);
    SetColor(cr, Hex(0x20242C));
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
}

void PanelShape(cairo_t* cr) {
    Polygon(cr, {{0, 0},
                 {800, 0},
                 {800, 66},
                 {790, 74},
                 {525, 74},
                 {508, 91},
                 {132, 91},
                 {115, 74},
                 {10, 74},
                 {0, 66}});
}

void DrawBar(cairo_t* cr) {
    PanelShape(cr);
    FillMetal(cr, 0, 91, kPanel, true);
    cairo_save(cr);
    cairo_clip(cr);
    // Brushed metal: faint horizontal streaks.
    Rng rng(0x57A7);
    cairo_set_line_width(cr, 0.4);
    for (int i = 0; i < 260; ++i) {
        const double y = rng.Uniform(0, 91), x = rng.Uniform(-50, 800), len = rng.Uniform(30, 160);
        SetColor(cr, rng.Next() % 2 ? Rgb{1, 1, 1} : Rgb{0, 0, 0}, 0.05);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + len, y);
        cairo_stroke(cr);
    }
    // Section grooves.
    for (double x : {122.0, 214.0, 300.0, 392.0, 500.0}) {
        cairo_rectangle(cr, x, 4, 2, 86);
        SetColor(cr, Hex(0x1C2028), 0.8);
        cairo_fill(cr);
        cairo_rectangle(cr, x + 2, 4, 1, 86);
        SetColor(cr, Hex(0xA8B4CC), 0.5);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Bevelled rim: light along the top, dark along the lower edges.
    cairo_set_line_width(cr, 1.2);
    SetColor(cr, Hex(0xD8E0F0), 0.8);
    cairo_move_to(cr, 0, 1);
    cairo_line_to(cr, 800, 1);
    cairo_stroke(cr);
    PanelShape(cr);
    SetColor(cr, Hex(0x12151C));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Orange trim lights along the lower lip.
    for (double x : {30.0, 60.0, 90.0, 560.0, 610.0, 660.0, 710.0, 760.0}) {
        cairo_rectangle(cr, x, 69, 14, 2);
        SetColor(cr, Hex(0xFF9020));
        cairo_fill(cr);
        Glow(cr, x + 7, 70, 6, {1, 0.5, 0.1}, 0.35);
    }

    // Energy.
    Label(cr, "ENERGIE", 57.5, 38.5);
    Recess(cr, 20, 42, 76, 17);
    cairo_rectangle(cr, 23, 45, 70, 11);
    SetColor(cr, kSlot);
    cairo_fill(cr);
    SetColor(cr, Hex(0x7A8AA8));
    for (int i = 0; i <= 10; ++i) cairo_rectangle(cr, 23 + i * 7 - 0.5, 61, 1, i % 5 ? 2 : 4);
    cairo_fill(cr);
    // Score.
    Label(cr, "PUNKTE", 174, 15.5);
    Recess(cr, 141, 18, 66, 15);
    // Lives.
    Label(cr, "LEBEN", 257, 16);
    Recess(cr, 226, 19, 62, 58);
    cairo_move_to(cr, 230, 23);
    cairo_line_to(cr, 250, 23);
    cairo_line_to(cr, 230, 40);
    cairo_close_path(cr);
    SetColor(cr, {1, 1, 1}, 0.06);
    cairo_fill(cr);
    // Heat: the bar grows from y 83 upwards, red when low, green when charged.
    Label(cr, "LASER", 349.5, 18, 9);
    Recess(cr, 341, 21, 17, 65);
    cairo_rectangle(cr, 344, 24, 12, 60);
    SetColor(cr, kSlot);
    cairo_fill(cr);
    for (int i = 0; i <= 10; ++i) {
        const double y = 83.5 - i * 6;
        cairo_rectangle(cr, 334, y - 0.5, i % 5 ? 4 : 6, 1);
        SetColor(cr, Mix({1, 0.3, 0.1}, {0.3, 1, 0.3}, i / 10.0));
        cairo_fill(cr);
    }
    // Extras: the sockets for the gun, bomb and speed icons.
    Label(cr, "EXTRAS", 446, 17.5, 9);
    for (auto [x, y] : {Point{417, 21}, Point{453, 21}, Point{417, 51}, Point{453, 51}})
        Recess(cr, x, y, 22, 22);
    // Frame-rate window (the game writes the number at 500, 1).
    Label(cr, "FPS", 485, 9, 8);
    cairo_rectangle(cr, 498, 0, 34, 10);
    SetColor(cr, kSlot);
    cairo_fill(cr);
    // The right wing: vents, the name plate and screws.
    for (int i = 0; i < 12; ++i) {
        cairo_rectangle(cr, 530 + i * 9, 30, 5, 26);
        SetColor(cr, Hex(0x14171E));
        cairo_fill(cr);
        cairo_rectangle(cr, 530 + i * 9, 55, 5, 1);
        SetColor(cr, Hex(0x9AA6C0), 0.7);
        cairo_fill(cr);
    }
    TextPath(cr, "QUARNET", 718, 50, 22);
    cairo_path_t* name = cairo_copy_path(cr);
    cairo_translate(cr, 0, 1);
    SetColor(cr, {0, 0, 0}, 0.8);
    cairo_fill(cr);
    cairo_translate(cr, 0, -1);
    cairo_append_path(cr, name);
    FillMetal(cr, 33, 50, Hex(0xD0A050));
    cairo_path_destroy(name);
    for (auto [x, y] : {Point{8, 10}, Point{8, 58}, Point{792, 10}, Point{792, 58}, Point{140, 80},
                        Point{500, 80}, Point{650, 14}, Point{650, 62}}) {
        Screw(cr, x, y);
    }
}

void DrawLivesDigit(cairo_t* cr, int digit) {
    const std::string text = std::to_string(digit);
    Glow(cr, 47, 48, 26, {1, 0.45, 0.05}, 0.28);
    TextPath(cr, text.c_str(), 47, 66, 50);
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 30, 0, 66);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.95, 0.6);
    cairo_pattern_add_color_stop_rgb(p, 0.45, 1, 0.7, 0.15);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.85, 0.3, 0.02);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_append_path(cr, path);
    Outline(cr, 1.2);
    cairo_path_destroy(path);
}

}  // namespace

Bitmap DrawStatus() {
    Sheet sheet(PictureStatus, 4);
    sheet.BeginCell(StatusBarPicture, 0);
    DrawBar(sheet.Context());
    sheet.EndCell();
    for (int digit = 0; digit < LivesDigitCells.frameCount; ++digit) {
        sheet.BeginCell(LivesDigitCells, digit);
        DrawLivesDigit(sheet.Context(), digit);
        sheet.EndCell();
    }
    return sheet.Reduce(KeyRule::Black, true);
}
