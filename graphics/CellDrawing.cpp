/*
 * Finds a grid's sheet and has the painter blit one cell of it, at its own size or scaled.
 */
#include "graphics/CellDrawing.h"

#include "core/GameObjects.h"
#include "graphics/Painter.h"
#include "graphics/Picture.h"

int DrawCell(Painter& target, const CellGrid& grid, int x, int y, int frame) {
    return DrawCellScaled(target, grid, x, y, frame, grid.cellWidth, grid.cellHeight);
}

int DrawCellScaled(Painter& target, const CellGrid& grid, int x, int y, int frame, int width,
                   int height) {
    const Picture* sheet = PictureOf(grid.sheet);
    // A sheet without a picture draws nothing and gives 0.
    if (sheet == nullptr) return 0;
    return target.Blit(sheet->surface, x, y, grid.cellWidth, grid.cellHeight, width, height,
                       grid.originX, grid.originY, frame, grid.perRow);
}
