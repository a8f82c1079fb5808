// Explosions (small, medium, large) and the tumbling scrap they leave.
// The fire is shaded per pixel from fractal noise that grows with the blast:
// a white flash, a rolling fireball that cools from yellow to red, then smoke
// that thins out and breaks up.
#include <cmath>
#include <vector>

#include "Art.h"
#include "Draw.h"
#include "Noise.h"
#include "Rng.h"
#include "Sheet.h"

namespace {

// Neighbouring bands share their end colour, so the ramp has no jumps. Each band rescales heat to
// 0..1 by its own width: 0.425 gives (0.425 - 0.3) / 0.25 = 0.5, halfway from red to orange. The
// caller clamps heat to 0..1.
Rgb FireColor(double heat) {
    if (heat > 0.8) return Mix(Hex(0xFFD860), {1, 1, 0.92}, (heat - 0.8) / 0.2);
    if (heat > 0.55) return Mix(Hex(0xFF8A18), Hex(0xFFD860), (heat - 0.55) / 0.25);
    if (heat > 0.3) return Mix(Hex(0xC02808), Hex(0xFF8A18), (heat - 0.3) / 0.25);
    if (heat > 0.12) return Mix(Hex(0x5A3428), Hex(0xC02808), (heat - 0.12) / 0.18);
    return Mix(Hex(0x4A4446), Hex(0x5A3428), heat / 0.12);
}

struct Blast {
    const CellGrid* grid;  // the game's cells, square
    int octaves;
    bool debris;  // streaks of burning debris
    bool shock;   // an expanding shock ring
};

// The fire is shaded first, then the ring and the streaks are added on top of it. All motion
// derives from t and fixed seeds, so a frame comes out the same on every run.
void DrawFrame(Sheet& sheet, const Blast& blast, int frame, const Noise& noise) {
    const int cell = blast.grid->cellWidth;
    const int x0 = CellLeft(*blast.grid, frame), y0 = CellTop(*blast.grid, frame);
    // Runs from 0 in the first frame to 1 in the last, so the grid needs at least two frames.
    const double t = frame / double(blast.grid->frameCount - 1);
    const double c = cell / 2.0, full = cell * 0.44;
    // Growth is fast at first and then slows: 32% of full size at t = 0, about 85% at t = 0.5 and
    // 100% at t = 1.
    const double radius = full * (0.32 + 0.68 * (1 - std::pow(1 - t, 2.2)));
    const double heat = std::pow(1 - t, 1.2);
    const double fade = 1 - 0.55 * Smooth(0.7, 1.0, t);
    const double erosion = Smooth(0.45, 1.0, t) * 0.6;
    // The flash is gone once t reaches 0.2.
    const double flash = Clamp01(1 - t * 5);
    sheet.Shade(
        x0, y0, cell, cell,
        [&](double u, double v) {
            // Distances are in units of the current radius, so d is 1 on the rim and the noise
            // pattern grows with the blast.
            const double px = (u - c) / radius, py = (v - c) / radius, d = std::hypot(px, py);
            // Warp the coordinates so the billows roll instead of lining up.
            const double wx = px + 0.4 * (noise.Fractal(px * 1.7 + 3, py * 1.7 + 5, 3) - 0.5);
            const double wy = py + 0.4 * (noise.Fractal(px * 1.7 + 21, py * 1.7 + 13, 3) - 0.5);
            // The different offsets sample separate parts of the one noise field, so warp, density
            // and billows do not repeat each other. The t term slides the pattern, so later frames
            // are more than an enlarged first one.
            const double n = noise.Fractal(wx * 2.6 + 7, wy * 2.6 - t * 0.9 + 7, blast.octaves);
            const double billow = noise.Fractal(wx * 5.5 + 11, wy * 5.5 + 3, 3);
            const double edge = 1 - std::hypot(wx, wy) + (n - 0.5) * 0.7;
            double density = Smooth(0.0, 0.22, edge);
            // As erosion rises, places with low noise vanish first, which tears holes into the
            // smoke. The term in d favours the centre, so the rim breaks up earlier.
            density *= Smooth(erosion - 0.14, erosion + 0.14, n + 0.2 * (1 - d));
            const double ember = Smooth(0.72, 0.88, billow) * 0.45 * (1 - heat);
            // Embers gain strength as heat falls, which leaves glowing spots in the cooling smoke.
            const double temperature =
                Clamp01(heat * (1.3 - d) * (0.45 + 0.9 * billow) + flash * 0.6 * (1 - d) + ember);
            Rgb color = FireColor(temperature);
            const double core = flash * std::exp(-d * d * 5);
            color = Mix(color, {1, 1, 1}, Clamp01(core));
            // A round window inside the cell: the billows thin out before they reach its edges,
            // so no frame ends in a straight line.
            const double window = 1 - Smooth(0.72, 0.97, std::hypot(u - c, v - c) / c);
            const double a = Clamp01((density * fade + core * 0.8) * window);
            // The colour is multiplied by its alpha here, so changing a must change all four
            // values together.
            return Rgba{color.r * a, color.g * a, color.b * a, a};
        },
        false);

    cairo_t* cr = sheet.Context();
    sheet.BeginCell(x0, y0, cell, cell);
    // The ring's opacity reaches 0 at t = 0.7, just where it stops being drawn, so it does not pop
    // out. Its radius there is full * 1.115, about 0.49 of the cell.
    if (blast.shock && t > 0.05 && t < 0.7) {
        cairo_arc(cr, c, c, full * (0.45 + 0.95 * t), 0, 2 * M_PI);  // stays inside the cell
        cairo_set_line_width(cr, cell * 0.012 + 1);
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        SetColor(cr, {1, 0.75, 0.45}, 0.55 * (1 - t / 0.7));
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    if (blast.debris && t > 0.05) {
        // The generator restarts from the same seed in each frame, so streak i keeps its angle and
        // speed throughout the blast. Both numbers are drawn before the continue below; skipping a
        // draw would shift the values of the later streaks.
        Rng streaks(0xDEB415 + cell);
        for (int i = 0; i < 7; ++i) {
            const double a = streaks.Uniform(0, 2 * M_PI), speed = streaks.Uniform(0.7, 1.15);
            const double r = full * speed * (0.25 + 0.85 * t), tail = cell * 0.06;
            const double hx = c + std::cos(a) * r, hy = c + std::sin(a) * r;
            // Faster streaks die sooner: at speed 1 the streak dims from t = 0.21 and is gone at
            // about 0.93, while at speed 0.7 it still has 0.32 in the last frame.
            const double life = Clamp01(1.3 - t * speed * 1.4);
            if (life <= 0) continue;
            cairo_save(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
            cairo_set_line_width(cr, cell * 0.012 + 0.5);
            SetColor(cr, {1, 0.65, 0.25}, life);
            cairo_move_to(cr, hx - std::cos(a) * tail, hy - std::sin(a) * tail);
            cairo_line_to(cr, hx, hy);
            cairo_stroke(cr);
            cairo_restore(cr);
            Glow(cr, hx, hy, cell * 0.02 + 0.8, {1, 0.9, 0.6}, life);
        }
    }
    sheet.EndCell();
}

// One noise field serves all frames, so the billows carry over from one frame to the next.
Bitmap DrawBlast(const Blast& blast, uint32_t seed) {
    Sheet sheet(blast.grid->sheet, 2);
    const Noise noise(seed);
    for (int f = 0; f < blast.grid->frameCount; ++f) DrawFrame(sheet, blast, f, noise);
    return sheet.Reduce(KeyRule::Black, true);
}

}  // namespace

// Larger blasts get more noise octaves; debris starts with the medium one, and the shock ring
// belongs to the large one alone.
Bitmap DrawSmallExplosion() { return DrawBlast({&SmallExplosionCells, 3, false, false}, 0xE2); }
Bitmap DrawMediumExplosion() { return DrawBlast({&MediumExplosionCells, 4, true, false}, 0xE4); }
Bitmap DrawLargeExplosion() { return DrawBlast({&LargeExplosionCells, 5, true, true}, 0xE5); }

// Tumbling scrap: a torn plate turning a full circle in 20 frames while it
// also rolls, with a glowing hot edge.
Bitmap DrawScrap(const CellGrid& grid) {
    const int cell = grid.cellWidth;
    Sheet sheet(grid.sheet, 4);
    cairo_t* cr = sheet.Context();
    // The cell size is part of the seed, so each size gets its own outline, the same on every run.
    Rng rng(0x5C4A90 + cell);
    std::vector<Point> outline;
    for (int i = 0; i < 11; ++i) {
        // Odd corners are pulled in to three quarters, which makes the edge jagged. The outline is
        // made once, before the frames, so the same plate turns in all of them.
        const double a = i * 2 * M_PI / 11, r = rng.Uniform(0.55, 1.0) * (i % 2 ? 0.75 : 1.0);
        outline.emplace_back(std::cos(a) * r, std::sin(a) * r * 0.7);
    }
    const double size = cell * 0.42;
    for (int f = 0; f < grid.frameCount; ++f) {
        sheet.BeginCell(grid, f);
        // A step is 18 degrees, so frame 20 would equal frame 0 and a 20-frame loop closes without
        // a jump.
        const double turn = f * 2 * M_PI / 20;
        cairo_translate(cr, cell / 2.0, cell / 2.0);
        cairo_rotate(cr, turn);
        // The outline is in units of about 1 and is scaled to the cell here. The height swings
        // between 55% and 100%, which looks like rolling and also repeats after a full turn.
        cairo_scale(cr, size, size * (0.55 + 0.45 * std::abs(std::cos(turn * 2 + 0.6))));
        for (size_t i = 0; i < outline.size(); ++i) {
            if (i == 0) cairo_move_to(cr, outline[i].first, outline[i].second);
            else cairo_line_to(cr, outline[i].first, outline[i].second);
        }
        cairo_close_path(cr);
        // Filling and clipping use up the current path, so a copy is kept and appended again for
        // each pass. It must be appended under the same transform it was copied in, hence the
        // restore before each append.
        cairo_path_t* plate = cairo_copy_path(cr);
        // Light from above on screen: the gradient turns against the plate.
        cairo_save(cr);
        cairo_rotate(cr, -turn);
        FillMetal(cr, -0.8, 0.8, Hex(0x8C8478));
        cairo_restore(cr);
        cairo_append_path(cr, plate);
        // The clip keeps the dark patches inside the plate; the restore lifts it again so that the
        // edge stroke keeps its full width.
        cairo_save(cr);
        cairo_clip(cr);
        for (const auto& [x, y] : {Point{-0.3, 0.1}, Point{0.35, -0.2}}) {
            cairo_arc(cr, x, y, 0.32, 0, 2 * M_PI);
            SetColor(cr, Hex(0x201410), 0.7);
            cairo_fill(cr);
        }
        cairo_restore(cr);
        cairo_append_path(cr, plate);
        cairo_set_line_width(cr, 0.09);
        SetColor(cr, {1, 0.5, 0.12}, 0.8 + 0.2 * std::sin(turn * 3));
        cairo_stroke(cr);
        cairo_path_destroy(plate);
        sheet.EndCell();
    }
    return sheet.Reduce(KeyRule::Black, true);
}
