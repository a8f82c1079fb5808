/*
 * Draws the list of the best games: a heading, one numbered row for each entry in the order
 * HighScores gives them, and a line on how to start.
 */
#include "shell/ScoreBoard.h"

#include <cstdio>

#include "graphics/BitmapFont.h"
#include "shell/AllObjects.h"
#include "shell/CentredText.h"
#include "shell/HighScores.h"

namespace {

constexpr int Size = 13;  // the rows' glyphs
constexpr int Left = 60;
constexpr int FirstRow = 200;  // the top of the best game's row
constexpr int RowStep = 30;

void DrawRow(int place, const HighScore& game) {
    char text[96];
    // A row is cut at 95 characters. Names are padded to 12 so that the dates line up; a longer
    // name shifts its date.
    std::snprintf(text, sizeof text, "%2d. %6d  %-12s  %-10s  %s", place, game.score,
                  game.name.c_str(), game.date.c_str(), game.step.c_str());
    fontWhite.DrawText(text, Left, FirstRow + (place - 1) * RowStep, Size, Size);
}

}  // namespace

void DrawScoreBoard(const HighScores& scores) {
    DrawCentred(fontYellow, "Bestenliste", 110, 40);
    int place = 1;
    for (const HighScore& game : scores.Entries()) DrawRow(place++, game);
    DrawCentred(fontWhite, "Leertaste startet ein Spiel.", 530, 12);
}
