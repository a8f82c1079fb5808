// One picture being drawn: a Cairo surface `scale` times the picture's size,
// drawn in picture pixels and reduced to the finished bitmap at the end.
#pragma once
#include <cairo.h>

#include <functional>

#include "Bitmap.h"
#include "Color.h"
#include "core/PictureFiles.h"

// How see-through pixels are written and which colours must be avoided.
enum class KeyRule {
    Black,      // key 0,0,0: pure black is see-through, drawn pixels are lifted above it
    Blue7,      // key 7,0,0: see-through is (0,0,56), black is drawn
    Value0x22,  // key 34,0,0: see-through is (0,4,16), black is drawn
};

class Sheet {
public:
    Sheet(int sheetWidth, int sheetHeight, int pixelScale);
    // A sheet of one of the game's pictures, at the size of its table row.
    Sheet(PictureId picture, int pixelScale);
    ~Sheet();
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    cairo_t* Context() const { return cr; }
    int Width() const { return width; }
    int Height() const { return height; }

    // Draws into one cell: origin moved to (x, y) and everything clipped to it.
    void BeginCell(double x, double y, double w, double h);
    // The same for frame `frame` of one of the game's cell grids.
    void BeginCell(const CellGrid& grid, int frame);
    void EndCell();

    // Per-pixel painting at full resolution over the rectangle (x, y, w, h):
    // `shade` gets coordinates in picture pixels relative to (x, y) and returns
    // a premultiplied colour, added as light or laid over what is there.
    void Shade(int x, int y, int w, int h, const std::function<Rgba(double u, double v)>& shade,
               bool additive);

    Bitmap Reduce(KeyRule rule, bool dither) const;

private:
    int width, height, scale;
    cairo_surface_t* surface;
    cairo_t* cr;
};
