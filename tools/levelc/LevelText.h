// The demo script's text form: one block per step, read by the level
// compiler and written back from any compiled script.
//
//   step text                 "step" alone for a fight step
//     records 3               how many 2-second records the step lasts (1)
//     line1 0 size 11 y 250   a shown text line: text index, glyph size, top
//     line2 1 size 11 y 275
//     enemies kamikaze=1 schrauber=3
//                             enemies per wave, by type: its name or its
//                             number 0 to 14 (2=1 4=3 reads the same)
//   end
//
// Rarely needed, written back when a compiled script holds them:
//     hidden1 5 size 0 y 0    a stored text line that is not shown
//     used kamikaze 4         the type flags, when they differ from the types
//                             with a count above 0
//     spare 0 0 0 0           spare1, spare2, spare3, spare4
//
// Everything after '#' is a comment.
#pragma once
#include <string>
#include <vector>

#include "game/LevelRecord.h"

constexpr int ScreenWidth = 800;

// On bad input, `error` reads "line N: what is wrong" and records is untouched.
bool ParseLevelText(const std::string& text, std::vector<LevelRecord>* records, std::string* error);
std::string FormatLevelText(const std::vector<LevelRecord>& records);
