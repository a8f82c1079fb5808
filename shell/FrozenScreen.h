// The last frame shown, kept dimmed, for the signs drawn over a game that
// stands still: the pause and the game-over phase.
#pragma once
#include <cstdint>
#include <vector>

class FrozenScreen {
public:
    // Keeps the frame on the screen now at three eighths of its brightness.
    void Capture();
    bool Captured() const { return !pixels_.empty(); }
    // Puts the kept frame into the back buffer, for the signs over it.
    void Draw() const;
    void Forget() { pixels_.clear(); }

private:
    std::vector<uint16_t> pixels_;
    int width_ = 0;
    int height_ = 0;
};
