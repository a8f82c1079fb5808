// The list of the best games as the title screen shows it, "Bestenliste".
#pragma once

class HighScores;

void DrawScoreBoard(const HighScores& scores);
