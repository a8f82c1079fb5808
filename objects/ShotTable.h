// Every shot in flight, the player's and the enemies', and the cool-down
// that holds back the player's next volley.
#pragma once
#include <cstdint>

struct Shot {
    bool active = false;
    int32_t x = 0;
    int32_t y = 0;
    int32_t dx = 0;
    int32_t dy = 0;
    int32_t type = 0;
    int32_t frame = 0;
    int32_t delay = 0;
    uint8_t owner = 0;   // 1 for the player's shots, 0 for the enemies'
};

class ShotTable {
public:
    static constexpr int SlotCount = 300;

    virtual ~ShotTable() = default;

    // Takes the first free slot 1 ... 299; a full table drops the shot and
    // leaves the cool-down alone.
    bool AddShot(int32_t x, int32_t y, int32_t dx, int32_t dy, uint8_t owner, int32_t type);
    // Moves and animates every shot and frees those that left the field.
    bool Update();
    void Draw();

    Shot slots[SlotCount];
    int32_t fireCooldown = 0;
};
