// The sound's sign: after each change of the volume or of mute, a small bar
// of tenths (or "Ton aus") shows over the screen for a second and a half.
#pragma once

class VolumeSign {
public:
    static constexpr int ShownFrames = 60;  // 1.5 s at 40 frames a second

    void Show() { framesLeft_ = ShownFrames; }
    bool Showing() const { return framesLeft_ > 0; }
    // Draws the sign into the back buffer while it lasts, and counts the frame.
    void Draw(int volume, bool muted);

private:
    int framesLeft_ = 0;
};

extern VolumeSign volumeSign;
