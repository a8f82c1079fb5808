// The game-over phase: when the last life is lost, the play screen stays
// frozen and dimmed under "GAME OVER", the final score and the step of the
// tour reached, for four seconds or until Space, Ctrl or Escape is pressed
// (a key held when the phase begins counts only once it is let go).
//
// It counts frames, not the clock, and reads only the keys every frame
// reads, so a replay goes through it as the recorded game did.
#pragma once
#include <string>

#include "core/KeyState.h"
#include "shell/FrozenScreen.h"

class GameOver {
public:
    static constexpr int ShownFrames = 160;  // four seconds at 40 frames a second

    // In the frame the game is lost in; that frame's keys count as held.
    void Begin(int score, const std::string& step);
    bool Active() const { return active_; }
    // The frame: the frozen game, the texts, no flip.
    void Draw();
    // Acts on the frame's keys and counts the frame.
    void HandleKeys(const KeyState& keys);

private:
    void End();

    FrozenScreen frozen_;
    std::string step_;
    KeyState held_ = {};
    int score_ = 0;
    int framesLeft_ = 0;
    bool active_ = false;
    bool fresh_ = false;  // its first keys are still to come
};

extern GameOver gameOver;
