// The background: three layers of single-pixel stars scrolling left at three
// speeds, shifted vertically by different fractions of the ship's camera.
#pragma once
#include <cstdint>

class Starfield {
public:
    static constexpr int StarCount = 700;

    struct Star {
        int32_t x;
        int32_t y;
    };

    // Reseeds the random generator with the clock and scatters the stars.
    Starfield();
    bool Update();
    // Onto the back buffer, which it locks itself, shifted by the screen's
    // shake and each layer's share of the ship's camera; off-screen stars are
    // skipped, and those above row `firstRow`, which the caller covers.
    bool Draw(int32_t shakeX, int32_t shakeY, int32_t camera, int32_t firstRow);

    Star stars[StarCount] = {};
};
