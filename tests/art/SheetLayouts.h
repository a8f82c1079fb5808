// The layout of every generated sheet: its size, colour key and the cell
// grids the game draws from. The art tests check the pictures against it,
// the drawing tests check the game's own cell tables against it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct Grid {
    int x, y, w, h, perRow;
    std::vector<int> frames;  // the frames the game draws

    int CellX(int frame) const { return x + frame % perRow * w; }
    int CellY(int frame) const { return y + frame / perRow * h; }
};

struct SheetSpec {
    const char* name;
    int width, height;
    uint16_t key;
    std::vector<Grid> shown;
};

const std::vector<SheetSpec>& Sheets();
// The sheet of that picture name; fails the test when there is none.
const SheetSpec& SheetNamed(const std::string& name);
