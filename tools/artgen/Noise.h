// Smooth value noise and its fractal sum, for fire, smoke and glow textures.
#pragma once
#include <cstdint>

class Noise {
public:
    explicit Noise(uint32_t noiseSeed) : seed(noiseSeed) {}
    // 0 .. 1, smooth in x and y.
    double Value(double x, double y) const;
    // Sum of `octaves` layers, each twice as fine and half as strong; 0 .. 1.
    double Fractal(double x, double y, int octaves) const;

private:
    double Lattice(int x, int y) const;
    uint32_t seed;
};
