// The byte layout of "demolevel.qnl", shared by the game and the level
// compiler: a little-endian record count, then that many 160-byte records.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/LevelRecord.h"

constexpr size_t LevelCountSize = 4;
constexpr size_t LevelRecordSize = 160;

// One record, field by field in file order (spare4 comes before spare3).
// Of each four-byte type flag only the first byte counts.
void DecodeLevelRecord(const uint8_t* bytes, LevelRecord* record);
void EncodeLevelRecord(const LevelRecord& record, uint8_t* bytes);

// A shown line's letters are 1 to 600 pixels (no taller than the screen)
// and its top lies on the screen, 0 to 599.
constexpr int32_t LargestTextSize = 600;
constexpr int32_t LowestTextTop = 599;
bool TextSizeValid(int32_t size);
bool TextTopValid(int32_t y);

// A script has at most this many steps (the demo has a few hundred): a file
// whose count is larger is no script at all, and a larger file is refused
// before it is read.
constexpr int32_t LargestLevelStepCount = 100000;
constexpr unsigned long long LargestLevelFileBytes =
    LevelCountSize + static_cast<unsigned long long>(LargestLevelStepCount) * LevelRecordSize;

// Checks and decodes a whole file image. On a fault the records are left
// untouched and `problem` says what is wrong, in German (Windows-1252), for
// the game's message box: a short file, a negative or zero count, a count
// no script has, a size that does not match the count, a shown text outside the text table, a shown
// line's size or top out of range.
bool DecodeLevelFile(const uint8_t* bytes, size_t size, std::vector<LevelRecord>* records,
                     std::string* problem);
std::vector<uint8_t> EncodeLevelFile(const std::vector<LevelRecord>& records);
