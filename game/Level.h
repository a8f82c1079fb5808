// The demo script: the records of "demolevel.qnl", read afresh for every game.
#pragma once
#include <cstdint>

#include "game/LevelRecord.h"

constexpr const char* LevelFileName = "demolevel.qnl";

class Level {
public:
    Level() = default;
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;
    ~Level();

    // Reads the script, replacing the records of an earlier game. A missing,
    // short or inconsistent file is refused with a message box ("Meldung"):
    // nothing of it is kept, the level is left empty and the result is false.
    bool LoadLevel(const char* fileName = LevelFileName);
    void FreeLevel();

    int32_t recordCount = 0;
    LevelRecord* records = nullptr;  // recordCount steps; null before the first game
};
