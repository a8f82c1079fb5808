// Drawing one cell of a sheet's grid (core/PictureFiles.h) onto the back buffer.
#pragma once

#include "core/PictureFiles.h"

class Painter;

// Frame `frame` of the grid at (x, y), unscaled, from the grid's sheet.
int DrawCell(Painter& target, const CellGrid& grid, int x, int y, int frame);
// The same cell stretched or shrunk to width x height.
int DrawCellScaled(Painter& target, const CellGrid& grid, int x, int y, int frame, int width,
                   int height);
