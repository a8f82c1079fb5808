// The game-over phase: when the last life is lost, the play screen stays
// frozen and dimmed under "GAME OVER", the final score and the step of the
// tour reached, for four seconds or until Space, Ctrl or Escape is pressed
// (a key held when the phase begins counts only once it is let go). A score
// that enters the list of the best games asks for a name first; the phase
// ends when the name does, and the list is kept.
//
// It counts frames, not the clock, and reads only the keys every frame
// reads, so a replay goes through it as the recorded game did.
#pragma once
#include <ostream>
#include <string>

#include "core/KeyState.h"
#include "shell/FrozenScreen.h"
#include "shell/NameEntry.h"

class GameOver {
public:
    static constexpr int ShownFrames = 160;  // four seconds at 40 frames a second

    // In the frame the game is lost in; that frame's keys count as held.
    void Begin(int score, const std::string& step);
    bool Active() const { return active_; }
    bool AsksName() const { return active_ && asksName_; }
    // The frame: the frozen game, the texts, no flip.
    void Draw();
    // Acts on the frame's keys and counts the frame; the game's entry goes
    // into the list (notes about saving it to `notes`) when its name is ended.
    void HandleKeys(const KeyState& keys, std::ostream& notes);
    // Whether the last HandleKeys ended the phase with a new entry in the list.
    bool EnteredTheList() const { return entered_; }

private:
    void End();

    FrozenScreen frozen_;
    NameEntry nameEntry_;
    std::string step_;
    KeyState held_ = {};
    int score_ = 0;
    int framesLeft_ = 0;
    int blink_ = 0;
    bool active_ = false;
    bool fresh_ = false;  // its first keys are still to come
    bool asksName_ = false;
    bool entered_ = false;
};

extern GameOver gameOver;
