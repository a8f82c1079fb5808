// A seeded random player: starts games, steers, fires, moves texts on with
// Space and now and then ends a game with E. It never presses Escape.
#pragma once
#include <cstdint>
#include <random>
#include <vector>

class RandomPlayer {
public:
    explicit RandomPlayer(uint32_t seed);
    // The keys held in the next frame, given whether the title is showing.
    std::vector<uint8_t> NextKeys(bool onTitle);

private:
    bool Chance(double probability);

    std::mt19937 generator;
    std::vector<uint8_t> steering;  // the arrows held until the next change
    int steeringFramesLeft = 0;
};
