// The 256-colour palette picture: a 16 x 16 swatch, one pixel per entry.
// Row 0 is a grey ramp; each further row a hue from dark through full to pale.
#include <cmath>

#include "Art.h"
#include "Color.h"

namespace {

Rgb Hue(double degrees) {
    const double h = std::fmod(degrees, 360) / 60;
    const double x = 1 - std::abs(std::fmod(h, 2) - 1);
    const int sector = static_cast<int>(h);
    const Rgb table[6] = {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}};
    return table[sector % 6];
}

}  // namespace

bool WritePalette(const std::string& path) {
    uint8_t palette[256][3];
    std::vector<uint8_t> indices(256);
    for (int i = 0; i < 256; ++i) {
        const int row = i / 16, column = i % 16;
        Rgb c;
        if (row == 0) {
            c = {column / 15.0, column / 15.0, column / 15.0};
        } else {
            const Rgb full = Hue((row - 1) * 24.0);
            c = column < 8 ? Times(full, (column + 1) / 8.0)
                           : Mix(full, {1, 1, 1}, (column - 7) / 10.0);
        }
        palette[i][0] = static_cast<uint8_t>(std::lround(c.r * 255));
        palette[i][1] = static_cast<uint8_t>(std::lround(c.g * 255));
        palette[i][2] = static_cast<uint8_t>(std::lround(c.b * 255));
        indices[i] = static_cast<uint8_t>(i);
    }
    return WriteBmp8(path, 16, 16, indices, palette);
}
