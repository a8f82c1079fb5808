/*
 * Paints a picture on an enlarged transparent surface and averages it down to 5-6-5 colour steps
 * with a key for see-through pixels. Vector drawing goes through the Cairo context, which is
 * scaled to picture pixels and confined to a cell between BeginCell and EndCell; the two must be
 * paired. Shade writes to the same surface memory directly, so the cell's origin and clip do not
 * apply to it. Reduce comes last and only reads the surface.
 */
#include "Sheet.h"

#include <cmath>
#include <cstdint>

Sheet::Sheet(int sheetWidth, int sheetHeight, int pixelScale)
    : width(sheetWidth), height(sheetHeight), scale(pixelScale) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * scale, height * scale);
    cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

Sheet::Sheet(PictureId picture, int pixelScale)
    : Sheet(PictureFiles[picture].width, PictureFiles[picture].height, pixelScale) {}

Sheet::~Sheet() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// The saved state also covers colours, line widths and rotations, so whatever a cell sets is
// undone by EndCell.
void Sheet::BeginCell(double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    cairo_new_path(cr);
}

void Sheet::BeginCell(const CellGrid& grid, int frame) {
    BeginCell(CellLeft(grid, frame), CellTop(grid, frame), grid.cellWidth, grid.cellHeight);
}

void Sheet::EndCell() { cairo_restore(cr); }

void Sheet::Shade(int x, int y, int w, int h, const std::function<Rgba(double, double)>& shade,
                  bool additive) {
    cairo_surface_flush(surface);
    uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int x0 = std::max(0, x * scale), y0 = std::max(0, y * scale);
    const int x1 = std::min(width * scale, (x + w) * scale),
              y1 = std::min(height * scale, (y + h) * scale);
    for (int py = y0; py < y1; ++py) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(py) * stride);
        // Samples at the centre of the surface pixel: with scale 4 and y = 10, row 40 gives 40.5 /
        // 4 - 10 = 0.125.
        const double v = (py + 0.5) / scale - y;
        for (int px = x0; px < x1; ++px) {
            const Rgba c = shade((px + 0.5) / scale - x, v);
            if (c.a <= 0 && c.r <= 0 && c.g <= 0 && c.b <= 0) continue;
            const uint32_t old = row[px];
            double oa = (old >> 24) / 255.0, orr = ((old >> 16) & 0xFF) / 255.0;
            double og = ((old >> 8) & 0xFF) / 255.0, ob = (old & 0xFF) / 255.0;
            // Colours are premultiplied, so laying over needs no multiplication by alpha: old 0.6
            // under red 0.2 with alpha 0.25 becomes 0.6 * 0.75 + 0.2 = 0.65.
            const double keep = additive ? 1.0 : 1.0 - Clamp01(c.a);
            oa = Clamp01(oa * keep + c.a);
            // A premultiplied channel may not exceed its alpha, so light added without alpha is
            // cut off here.
            orr = std::min(oa, Clamp01(orr * keep + c.r));
            og = std::min(oa, Clamp01(og * keep + c.g));
            ob = std::min(oa, Clamp01(ob * keep + c.b));
            auto byte = [](double channel) {
                return static_cast<uint32_t>(std::lround(channel * 255));
            };
            row[px] = (byte(oa) << 24) | (byte(orr) << 16) | (byte(og) << 8) | byte(ob);
        }
    }
    cairo_surface_mark_dirty(surface);
}

namespace {

// Thresholds 0 to 15, each once. As (k + 0.5) / 16 they average one half, so dithering keeps the
// mean brightness.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

struct Levels {
    int r, g, b;
    bool operator==(const Levels&) const = default;
};

// The top bits are repeated at the bottom so the range ends stay exact: 0 gives 0, 31 gives 255,
// and 8 gives 66.
uint8_t Expand5(int q) { return static_cast<uint8_t>((q << 3) | (q >> 2)); }
uint8_t Expand6(int q) { return static_cast<uint8_t>((q << 2) | (q >> 4)); }

}  // namespace

Bitmap Sheet::Reduce(KeyRule rule, bool dither) const {
    cairo_surface_flush(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    Bitmap out;
    out.width = width;
    out.height = height;
    out.rgb.resize(static_cast<size_t>(width) * height * 3);
    // The key as a packed 5-6-5 number: levels (0, 1, 2) make 1 * 32 + 2 = 0x22.
    out.keyValue = rule == KeyRule::Black ? 0 : rule == KeyRule::Blue7 ? 7 : 0x22;
    const double samples = scale * scale;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double sum[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < scale; ++sy) {
                const auto* row = reinterpret_cast<const uint32_t*>(
                    data + static_cast<size_t>(y * scale + sy) * stride);
                for (int sx = 0; sx < scale; ++sx) {
                    const uint32_t p = row[x * scale + sx];
                    sum[0] += (p >> 16) & 0xFF;
                    sum[1] += (p >> 8) & 0xFF;
                    sum[2] += p & 0xFF;
                    sum[3] += p >> 24;
                }
            }
            // Premultiplied, so the average is the picture laid over black.
            const double r = sum[0] / samples, g = sum[1] / samples, b = sum[2] / samples;
            const bool opaque = sum[3] / samples >= 127.5;
            // Only solid pixels are dithered: a soft fringe is cut cleanly at
            // half a step instead of breaking up into speckles and pinholes.
            const double t = dither && opaque ? (kBayer[y & 3][x & 3] + 0.5) / 16.0 : 0.5;
            // Red 100 is 12.5 steps: undithered it becomes 13, dithered 12 or 13 by position. The
            // caps matter at the top, where 255 / 8 + 0.5 would reach 32.
            Levels q{std::min(31, static_cast<int>(r / 8 + t)),
                     std::min(63, static_cast<int>(g / 4 + t)),
                     std::min(31, static_cast<int>(b / 8 + t))};
            uint8_t* p = out.At(x, y);
            if (rule == KeyRule::Black) {
                // Lifted to (8, 8, 16), since solid black would otherwise equal the key.
                if (q == Levels{0, 0, 0} && opaque) q = {1, 2, 2};
            } else if (!opaque) {
                const bool blue = rule == KeyRule::Blue7;
                p[0] = 0;
                p[1] = blue ? 0 : 4;
                p[2] = blue ? 56 : 16;
                continue;
            } else if (rule == KeyRule::Blue7 && q == Levels{0, 0, 7}) {
                // A drawn pixel that hits the key level moves to the nearer neighbour: blue 62
                // goes to level 8, blue 58 to level 6.
                q.b = b >= 60 ? 8 : 6;
            } else if (rule == KeyRule::Value0x22 && q == Levels{0, 1, 2}) {
                q.b = b >= 20 ? 3 : 1;
            }
            p[0] = Expand5(q.r);
            p[1] = Expand6(q.g);
            p[2] = Expand5(q.b);
        }
    }
    return out;
}
