#include "shell/GameOver.h"

#include <cstdio>

#include "graphics/BitmapFont.h"
#include "shell/CentredText.h"
#include "shell/GlobalObjects.h"

GameOver gameOver;

void GameOver::Begin(int score, const std::string& step) {
    active_ = true;
    fresh_ = true;
    score_ = score;
    step_ = step;
    framesLeft_ = ShownFrames;
    frozen_.Forget();
}

void GameOver::Draw() {
    // The last frame of the game is still on the screen when the phase begins.
    if (!frozen_.Captured()) frozen_.Capture();
    frozen_.Draw();
    char line[64];
    DrawCentred(fontYellow, "GAME OVER", 150, 64);
    std::snprintf(line, sizeof line, "Punkte: %d", score_);
    DrawCentred(fontWhite, line, 260, 20);
    std::snprintf(line, sizeof line, "Erreicht: %s", step_.c_str());
    DrawCentred(fontWhite, line, 296, 16);
}

void GameOver::HandleKeys(const KeyState& keys) {
    if (!active_) return;
    if (fresh_) {
        // The keys of the frame the game was lost in: held, they do not count.
        fresh_ = false;
        held_ = keys;
        return;
    }
    const auto pressed = [&](uint8_t KeyState::*key) { return keys.*key && !(held_.*key); };
    const bool ended =
        pressed(&KeyState::space) || pressed(&KeyState::fire) || pressed(&KeyState::escape);
    held_ = keys;
    framesLeft_ -= 1;
    if (ended || framesLeft_ <= 0) End();
}

void GameOver::End() {
    active_ = false;
    frozen_.Forget();
}
