// A small fixed-seed generator, so every run draws the same pictures.
#pragma once
#include <cstdint>

class Rng {
public:
    explicit Rng(uint64_t seed) : state(seed) {}
    uint32_t Next() {
        // splitmix64
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
    }
    double Uniform(double low, double high) { return low + (high - low) * (Next() / 4294967296.0); }

private:
    uint64_t state;
};
