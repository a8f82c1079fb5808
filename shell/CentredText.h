// A line of text centred on the 800-pixel screen, for the shell's signs.
#pragma once

class BitmapFont;

void DrawCentred(BitmapFont& font, const char* text, int top, int size);
