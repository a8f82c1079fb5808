// The name of a step of the tour, as the game-over phase and the list of the
// best games show it: the newest kind of enemy the tour had brought in by
// then ("Kami-Kaze", "Rudized I"), "Finale" on the last step, and
// "Einführung" before the first enemy.
#pragma once
#include <string>

class Level;

std::string TourStepName(const Level& level, int scriptIndex);
