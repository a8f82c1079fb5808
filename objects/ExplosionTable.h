// Explosion animations: pictures only, all stepping together every third frame.
#pragma once
#include <cstdint>

// The sizes of explosion; 2 and 3 are drawn by nothing.
enum ExplosionKind : int32_t {
    ExplosionSmall = 1,
    ExplosionMedium = 4,
    ExplosionLarge = 5,
};

struct ExplosionSlot {
    bool active = false;
    int32_t x = 0;
    int32_t y = 0;
    int32_t type = 0;  // an ExplosionKind
    int32_t frame = 0;
};

constexpr int ExplosionSlotCount = 50;
// Only slots 1 ... 29 are ever filled, advanced or drawn.
constexpr int ExplosionSlotsInUse = 30;

class ExplosionTable {
public:
    bool AddExplosion(int32_t x, int32_t y, int32_t type);
    bool Update();
    // A new game frees all 50 slots.
    void Clear();

    ExplosionSlot slots[ExplosionSlotCount];
    int32_t delay = 2;
};
