/*
 * Holds the expected layout of the picture sheets in one table and looks up a sheet by its name.
 * Each row gives the name, width, height, colour key and the cell grids drawn from the sheet. The
 * table is built on the first call of Sheets and shared from then on, so references into it stay
 * good while the tests run. Range writes the frame list of a grid whose frames are drawn without
 * gaps.
 */
#include "SheetLayouts.h"

#include <gtest/gtest.h>

namespace {

// Counts from 0, so Range(3) gives 0, 1, 2; a count of 0 gives an empty list.
std::vector<int> Range(int count) {
    std::vector<int> frames;
    for (int f = 0; f < count; ++f) frames.push_back(f);
    return frames;
}

}  // namespace

// Sizes, keys and the cells the game draws from each picture.
const std::vector<SheetSpec>& Sheets() {
    // A grid reads x, y, cell width, cell height, cells per row, frames; cells per row must not be
    // 0, since CellX and CellY divide by it. In the second grid of bStatus frame 7 lies at x 0 + 7
    // % 6 * 94 = 94, y 103 + 7 / 6 * 103 = 206. Grids may overlap: in bWaffen frame 5 of the grid
    // at y 76 is also frame 0 of the grid at y 94.
    static const std::vector<SheetSpec> sheets = {
        {"bFontWeiss", 150, 120, 0, {{0, 0, 15, 15, 10, Range(77)}}},
        {"bFontGelb", 150, 120, 0, {{0, 0, 15, 15, 10, Range(77)}}},
        {"bSplash", 640, 263, 7, {{0, 0, 640, 263, 1, {0}}}},
        {"bSplashEnd", 640, 400, 0x22, {{0, 0, 640, 400, 1, {0}}}},
        {"bLogo", 400, 86, 0, {{0, 0, 400, 86, 1, {0}}}},
        {"bQuarnet", 494, 42, 0, {{0, 0, 494, 42, 1, {0}}}},
        {"bZuduzov", 300, 583, 0, {{0, 0, 100, 42, 3, Range(36)}, {0, 543, 140, 40, 1, {0}}}},
        {"bStatus", 800, 309, 0, {{0, 0, 800, 103, 1, {0}}, {0, 103, 94, 103, 6, Range(10)}}},
        {"bWaffen", 150, 275, 0,
         {{0, 0, 30, 6, 1, {0}},
          {30, 0, 30, 6, 1, {0}},
          {60, 0, 13, 3, 1, {0}},
          {0, 76, 30, 18, 5, Range(6)},
          {0, 94, 30, 18, 5, Range(6)},
          {0, 112, 20, 20, 4, {0, 3, 5, 7, 8, 10, 11, 13, 15}},
          {0, 200, 25, 25, 6, Range(18)}}},
        {"bPowerUp", 250, 350, 0,
         {{0, 0, 25, 25, 10, Range(15)},
          {0, 50, 25, 25, 10, Range(15)},
          {0, 100, 25, 25, 10, Range(15)},
          {0, 150, 25, 25, 10, Range(15)},
          {0, 200, 25, 25, 4, Range(8)},
          {0, 300, 25, 25, 4, Range(8)},
          {100, 300, 25, 25, 4, Range(8)},
          {100, 250, 25, 25, 4, Range(8)}}},
        {"bExplo", 300, 300, 0, {{0, 0, 75, 75, 4, Range(16)}}},
        {"bexplo2", 150, 90, 0, {{0, 0, 30, 30, 5, Range(11)}}},
        {"bexplo5", 600, 450, 0, {{0, 0, 150, 150, 4, Range(11)}}},
        {"bschrottklein", 125, 100, 0, {{0, 0, 25, 25, 5, Range(20)}}},
        {"bschrottgross", 250, 200, 0, {{0, 0, 50, 50, 5, Range(20)}}},
        {"bKamikaze", 100, 50, 0, {{0, 0, 25, 25, 4, Range(7)}}},
        {"bJaeger", 335, 76, 0, {{0, 0, 67, 38, 5, Range(10)}}},
        {"bSchrauber", 150, 150, 0, {{0, 0, 50, 50, 3, Range(9)}}},
        {"bGoliathr", 136, 65, 0, {{0, 0, 68, 65, 2, {0, 1}}}},
    };
    return sheets;
}

const SheetSpec& SheetNamed(const std::string& name) {
    // The characters are compared, case included: "bExplo" and "bexplo2" are spelled as in the
    // table.
    for (const SheetSpec& sheet : Sheets())
        if (name == sheet.name) return sheet;
    // This records a failure but does not leave the function, so a valid reference is still
    // needed; the first sheet serves.
    ADD_FAILURE() << "no sheet " << name;
    return Sheets().front();
}
