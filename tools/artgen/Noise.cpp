/*
 * Hashes the corners of a unit grid into repeatable values, blends smoothly between them and sums
 * the blends at rising frequency.
 */
#include "Noise.h"

#include <cmath>

double Noise::Lattice(int x, int y) const {
    // Unsigned arithmetic wraps, so negative coordinates hash as well.
    uint32_t h =
        seed ^ (static_cast<uint32_t>(x) * 0x8DA6B343u) ^ (static_cast<uint32_t>(y) * 0xD8163841u);
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return (h & 0xFFFFFF) / 16777215.0;
}

double Noise::Value(double x, double y) const {
    // Floor rather than truncation: x = -0.25 lies in cell -1 at 0.75.
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    double tx = x - fx, ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const double top = Lattice(ix, iy) + (Lattice(ix + 1, iy) - Lattice(ix, iy)) * tx;
    const double bottom =
        Lattice(ix, iy + 1) + (Lattice(ix + 1, iy + 1) - Lattice(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

double Noise::Fractal(double x, double y, int octaves) const {
    double sum = 0, weight = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += Value(x, y) * weight;
        total += weight;
        weight *= 0.5;
        x = x * 2.03 + 17.1;
        y = y * 2.03 - 9.7;
    }
    // Dividing by the weights, 1.75 for three octaves, keeps 0 .. 1; octaves must be at least 1.
    return sum / total;
}
