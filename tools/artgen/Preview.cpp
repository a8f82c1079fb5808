// The contact sheet: every picture, small ones enlarged 2x, see-through pixels
// shown as a dark chequer, cell grids and frame numbers drawn on.
#include <algorithm>
#include <cstdio>

#include "Art.h"
#include "Draw.h"

namespace {

// kLabel is the strip kept above each picture for its caption. kMaxWidth only decides when a row
// wraps; a single wider picture still widens the sheet.
constexpr int kMargin = 16, kLabel = 18, kMaxWidth = 1900;

// The caller must destroy the returned surface. Pixels are written directly into its memory, so
// the flush comes before and the mark-dirty after, or Cairo may use stale contents.
cairo_surface_t* ToSurface(const Bitmap& b) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, b.width, b.height);
    cairo_surface_flush(s);
    uint8_t* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < b.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < b.width; ++x) {
            const uint8_t* p = b.At(x, y);
            // Squares of 4 x 4 picture pixels: at (5, 2) the sum is 1 + 0, odd, so the lighter
            // 0x26 is used. Blue gets 8 more, giving 0x2E.
            const uint32_t check = ((x / 4 + y / 4) & 1) ? 0x26 : 0x1A;
            row[x] = b.SeeThrough(x, y) ? (check << 16) | (check << 8) | (check + 8)
                                        : (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

// Layout and drawing both ask this, so the room reserved matches the size drawn.
int Zoom(const Bitmap& b) { return b.width <= 340 && b.height <= 600 ? 2 : 1; }

struct Place {
    int x, y;
};

}  // namespace

bool WritePreview(const std::string& path, const std::vector<Picture>& pictures) {
    // Shelf layout: left to right, a new row when the width runs out.
    std::vector<Place> places;
    int x = kMargin, y = kMargin, rowHeight = 0, width = 0;
    for (const Picture& p : pictures) {
        const int w = p.bitmap.width * Zoom(p.bitmap),
                  h = p.bitmap.height * Zoom(p.bitmap) + kLabel;
        // The second test keeps the first picture of a row in place: at x = 16 a width of 1900
        // needs 1932, but a new row would gain nothing.
        if (x + w + kMargin > kMaxWidth && x > kMargin) {
            x = kMargin;
            y += rowHeight + kMargin;
            rowHeight = 0;
        }
        places.push_back({x, y});
        x += w + kMargin;
        width = std::max(width, x);
        rowHeight = std::max(rowHeight, h);
    }
    // The loop adds a row's height only when it wraps, so the last row is added here.
    const int height = y + rowHeight + kMargin;

    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(target);
    SetColor(cr, Hex(0x3A3F4A));
    cairo_paint(cr);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = pictures[i];
        const int zoom = Zoom(p.bitmap);
        const double px = places[i].x, py = places[i].y + kLabel;
        char label[96];
        std::snprintf(label, sizeof label, "%s.bmp  %d x %d%s", p.name.c_str(), p.bitmap.width,
                      p.bitmap.height, zoom > 1 ? "  (2x)" : "");
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 12);
        SetColor(cr, {1, 1, 1});
        cairo_move_to(cr, px, py - 5);
        cairo_show_text(cr, label);

        cairo_surface_t* image = ToSurface(p.bitmap);
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_scale(cr, zoom, zoom);
        cairo_set_source_surface(cr, image, 0, 0);
        // The filter belongs to the pattern made by the line above, so it must be set after it;
        // nearest keeps enlarged pixels as hard blocks.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(image);

        cairo_set_font_size(cr, 8);
        for (const CellGrid& g : p.grids) {
            for (int f = 0; f < g.frameCount; ++f) {
                // Remainder and quotient are taken before the multiplication: with 6 cells per
                // row, frame 7 lands in column 1, row 1.
                const double cx = px + (g.originX + f % g.perRow * g.cellWidth) * zoom;
                const double cy = py + (g.originY + f / g.perRow * g.cellHeight) * zoom;
                // Half-pixel corners put the line exactly on the cell's outermost pixels: a
                // 40-pixel side runs from 0.5 to 39.5.
                cairo_rectangle(cr, cx + 0.5, cy + 0.5, g.cellWidth * zoom - 1,
                                g.cellHeight * zoom - 1);
                SetColor(cr, Hex(0x30C0FF), 0.55);
                cairo_set_line_width(cr, 1);
                cairo_stroke(cr);
                char number[12];
                std::snprintf(number, sizeof number, "%d", f);
                SetColor(cr, Hex(0xFFE040), 0.9);
                cairo_move_to(cr, cx + 2, cy + 8);
                cairo_show_text(cr, number);
            }
        }
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(target, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(target);
    if (!ok) std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
    return ok;
}
