// What the game remembers between runs, with the values a first run uses.
#pragma once

#include "input/KeyMap.h"
// The window's size out of full screen, in pixels.
struct WindowSize {
    static constexpr int Largest = 16384;

    int width = 800;
    int height = 600;

    bool operator==(const WindowSize&) const = default;
};

struct Settings {
    static constexpr int MaxVolume = 100;

    bool fullScreen = true;
    int volume = MaxVolume;  // percent of the mixed loudness, 0 to 100
    bool integerScaling = false;
    bool pauseOnFocusLoss = true;
    KeyMap keys;             // the game's own unless key lines name others
    bool keepScores = true;  // the list of the best games, read and written
    WindowSize windowSize;

    bool operator==(const Settings&) const = default;
};
