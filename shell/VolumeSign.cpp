/*
 * Show arms a frame counter and each Draw uses up one frame of it, painting a framed black box
 * with either the mute text or ten segments lit according to the volume.
 */
#include "shell/VolumeSign.h"

#include "graphics/BitmapFont.h"
#include "shell/AllObjects.h"
#include "shell/ColourBox.h"
#include "shell/SoundControls.h"

VolumeSign volumeSign;

namespace {

// Below the status bar, at the right.
constexpr int Left = 612;
constexpr int Top = 92;
constexpr int Width = 176;
constexpr int Height = 48;
constexpr int Tenths = 10;
constexpr int SegmentWidth = 12;
constexpr int SegmentStep = 16;

void Box(int x, int y, int width, int height, int r, int g, int b) {
    FillColourBox({x, y, x + width, y + height}, r, g, b);
}

}  // namespace

void VolumeSign::Draw(int volume, bool muted) {
    if (framesLeft_ <= 0) return;
    framesLeft_ -= 1;
    // Two pixels larger on each side than the black box painted over it, which leaves a border.
    Box(Left - 2, Top - 2, Width + 4, Height + 4, 90, 90, 110);
    Box(Left, Top, Width, Height, 0, 0, 0);
    if (muted) {
        // Seven letters of 16 pixels take 112, so the text starts 32 pixels into the box.
        fontYellow.DrawText("Ton aus", Left + (Width - 7 * 16) / 2, Top + 16, 16, 16);
        return;
    }
    fontWhite.DrawText("Lautst\xE4rke", Left + 8, Top + 6, 8, 8);
    // Rounds to the nearest tenth: 44 lights four segments, 45 lights five.
    const int lit = (volume + SoundControls::VolumeStep / 2) / SoundControls::VolumeStep;
    for (int tenth = 0; tenth < Tenths; ++tenth) {
        const int x = Left + 8 + tenth * SegmentStep;
        if (tenth < lit) Box(x, Top + 20, SegmentWidth, 20, 255, 220, 0);
        else Box(x, Top + 20, SegmentWidth, 20, 50, 50, 60);
    }
}
