// The title screen shows the title picture and the list of the best games in
// turns: eight seconds the picture, six the list (only while there is a list
// to show). It counts title frames, so the runner's title stays the same.
#pragma once

class TitleTurns {
public:
    static constexpr int PictureFrames = 320;  // 8 s at 40 frames a second
    static constexpr int ListFrames = 240;     // 6 s

    // Counts a title frame; true when it shows the list.
    bool ShowsList(bool listToShow);
    // The next title frame begins the list's turn (after a game entered it).
    void ListNext() { frame_ = PictureFrames; }

private:
    int frame_ = 0;
};

extern TitleTurns titleTurns;
