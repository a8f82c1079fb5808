/*
 * Tell reports the failure on standard error and arms a frame counter; each DrawOnTitle call uses
 * up one frame of it until the line stops appearing.
 */
#include "shell/SoundAbsence.h"

#include <cstdio>
#include <cstring>

#include "shell/AllObjects.h"

SoundAbsence soundAbsence;

namespace {

constexpr int LetterSize = 12;
constexpr int NoticeTop = 560;

}  // namespace

void SoundAbsence::Tell(int code, const std::string& reason) {
    const std::string why = reason.empty() ? "sound error, code " + std::to_string(code) : reason;
    std::fprintf(stderr,
                 "QuarnetDemo: no sound (%s); the game plays on silently (--mute starts it "
                 "without trying)\n",
                 why.c_str());
    framesLeft = NoticeFrames;
}

void SoundAbsence::DrawOnTitle() {
    if (framesLeft == 0) return;
    --framesLeft;
    // Each character takes LetterSize pixels: 23 characters make 276, so the line starts at x =
    // 262.
    const int width = static_cast<int>(std::strlen(NoticeText)) * LetterSize;
    fontYellow.DrawText(NoticeText, (800 - width) / 2, NoticeTop, LetterSize, LetterSize);
}
