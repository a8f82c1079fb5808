// A player with a fixed habit, for measuring the tour: it starts one game
// and then either does nothing or holds fire and weaves up and down across
// the screen, drifting right and back left by short presses. It never presses
// Space in a game, so the tour moves on by its own clock and the same clock
// (the runner's --seed) gives the same game.
#pragma once
#include <cstdint>
#include <vector>

enum class TourHabit { Idle, FiringWeaving };

class TourPlayer {
public:
    explicit TourPlayer(TourHabit chosen) : habit(chosen) {}
    // The keys held in the next frame, given whether the title is showing.
    std::vector<uint8_t> NextKeys(bool onTitle);
    // True once the game it started has ended (it is back on the title).
    bool GameOver() const { return started && backOnTitle; }

private:
    TourHabit habit;
    bool started = false;
    bool backOnTitle = false;
    uint32_t gameFrames = 0;
};
