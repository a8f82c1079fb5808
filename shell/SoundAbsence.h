// A machine without working sound output (no card, a sound server out of
// reach): the game plays on silently. It says why once on standard error and
// shows a short line on the title screen for its first few seconds.
#pragma once
#include <string>

class SoundAbsence {
public:
    // How long the title shows the line: five seconds of frames.
    static constexpr int NoticeFrames = 200;
    // The line, in the game's own language and font (Windows-1252).
    static constexpr const char* NoticeText = "Ohne Ton: kein Tonger\xE4t";

    // The sound device could not be opened: `code` from the sound library,
    // `reason` the system's own words ("" when it gave none).
    void Tell(int code, const std::string& reason);
    // Draws the line on a title frame while its time lasts.
    void DrawOnTitle();

private:
    int framesLeft = 0;
};

extern SoundAbsence soundAbsence;
