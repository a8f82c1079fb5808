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
    virtual ~Starfield() = default;

    bool Update();
    // Onto the back buffer, which it locks itself; off-screen stars are skipped.
    bool Draw();

    Star stars[StarCount] = {};
};
