// Drawing one frame of a running game: the field, the status bar, the demo
// texts and the frame rate, then the flip.
#pragma once

bool ClearScreen();
// The frame without the flip, so the shell can draw its signs over it.
void DrawPlayField();
bool DrawPlayScreen();
