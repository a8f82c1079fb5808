/*
 * Runs the phase after a lost game, counted in frames. Begin captures the screen and decides from
 * the score whether a name is asked for, so it has to come while the last frame is still shown;
 * then Draw paints and HandleKeys moves the phase on. When a name is asked for, only finishing it
 * ends the phase; otherwise a fresh key press or the frame count does.
 */
#include "shell/GameOver.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "graphics/BitmapFont.h"
#include "shell/AllObjects.h"
#include "shell/CentredText.h"
#include "shell/ColourBox.h"
#include "shell/HighScores.h"

GameOver gameOver;

namespace {

std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // A date such as "19.12.2026" takes ten characters and the terminator.
    char text[16];
    std::strftime(text, sizeof text, "%d.%m.%Y", &local);
    return text;
}

// The result is nullptr when neither variable is set, and it is passed on to the name entry like
// that.
const char* LoginName() {
    const char* user = std::getenv("USER");
    return user != nullptr ? user : std::getenv("LOGNAME");
}

constexpr int CursorBlinkFrames = 10;
constexpr int NameSize = 20;
constexpr int NameTop = 410;

}  // namespace

void GameOver::Begin(int score, const std::string& step) {
    active_ = true;
    fresh_ = true;
    entered_ = false;
    score_ = score;
    step_ = step;
    framesLeft_ = ShownFrames;
    blink_ = 0;
    asksName_ = highScores.Enters(score);
    frozen_.Capture();  // the game's last frame, still on the screen
}

void GameOver::Draw() {
    frozen_.Draw();
    char line[64];
    DrawCentred(fontYellow, "GAME OVER", 150, 64);
    std::snprintf(line, sizeof line, "Punkte: %d", score_);
    DrawCentred(fontWhite, line, 260, 20);
    std::snprintf(line, sizeof line, "Erreicht: %s", step_.c_str());
    DrawCentred(fontWhite, line, 296, 16);
    if (!asksName_) return;
    DrawCentred(fontYellow, "Ein Platz in der Bestenliste!", 370, 16);
    // The prompt and the longest name centred; the cursor a bar under the next letter.
    constexpr char prompt[] = "Dein Name: ";
    // sizeof counts the terminator, hence the - 1: 11 characters of prompt and 12 of name make 23
    // glyphs, 460 pixels wide, so `left` is 170.
    constexpr int glyphs = sizeof prompt - 1 + HighScores::MaxNameLength;
    constexpr int left = (800 - glyphs * NameSize) / 2;
    std::snprintf(line, sizeof line, "%s%s", prompt, nameEntry_.Name().c_str());
    fontWhite.DrawText(line, left, NameTop, NameSize, NameSize);
    const int typed = static_cast<int>(nameEntry_.Name().size());
    // The bar shows for ten frames and hides for ten. After the twelfth letter it is gone, as no
    // place is left to type in.
    if (blink_ / CursorBlinkFrames % 2 == 0 &&
        typed < static_cast<int>(HighScores::MaxNameLength)) {
        const int x = left + (static_cast<int>(sizeof prompt) - 1 + typed) * NameSize;
        FillColourBox({x + 1, NameTop + NameSize + 2, x + NameSize - 1, NameTop + NameSize + 5},
                      255, 220, 0);
    }
    DrawCentred(fontWhite, "Fertig mit Return oder Leertaste.", 460, 10);
}

void GameOver::HandleKeys(const KeyState& keys, std::ostream& notes) {
    // Reset on every call, so EnteredTheList is true only until the next one.
    entered_ = false;
    if (!active_) return;
    if (fresh_) {
        // The keys of the frame the game was lost in: held, they do not count.
        fresh_ = false;
        held_ = keys;
        if (asksName_) nameEntry_.Start(LoginName(), keys);
        return;
    }
    blink_ += 1;
    if (asksName_) {
        if (!nameEntry_.HandleKeys(keys)) return;
        const std::string& typed = nameEntry_.Name();
        // An empty or otherwise unfit name is replaced, because Parse would reject the whole file
        // over a line with such a name.
        HighScore game{score_, HighScores::IsName(typed) ? typed : "Zuduzov", Today(), step_};
        highScores.Add(game, notes);
        entered_ = true;
        End();
        return;
    }
    // Pressed means down now and up in the previous frame, which is why held_ is updated only
    // after these tests.
    const auto pressed = [&](uint8_t KeyState::*key) { return keys.*key && !(held_.*key); };
    const bool ended =
        pressed(&KeyState::space) || pressed(&KeyState::fire) || pressed(&KeyState::escape);
    held_ = keys;
    framesLeft_ -= 1;
    if (ended || framesLeft_ <= 0) End();
}

void GameOver::End() {
    active_ = false;
    asksName_ = false;
    // Without this, a later Begin whose capture fails would show the picture of the previous game.
    frozen_.Forget();
}
