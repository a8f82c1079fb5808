// A small fixed-seed noise source: the same seed gives the same sounds on every run.
#pragma once

#include <cstdint>

namespace soundgen {

class Rng {
public:
    explicit Rng(std::uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}

    // Uniform in [-1, 1).
    double Noise() { return static_cast<double>(Bits()) / 2147483648.0 - 1.0; }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Bits()) / 4294967296.0; }

private:
    std::uint32_t Bits() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }

    std::uint32_t state;
};

}  // namespace soundgen
