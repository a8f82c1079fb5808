// Every shot in flight, the player's and the enemies', and the cool-down
// that holds back the player's next volley.
#pragma once
#include <cstdint>

// The shot types; the player fires lasers and, with two power-ups more than
// three guns, the rising and falling shots.
enum ShotType : int32_t {
    ShotNone = 0,
    ShotLaser = 1,
    ShotEnergyBall = 23,  // the Schrauber's
    ShotRising = 31,
    ShotJaegerLaser = 121,
    ShotFalling = 123,
};

enum ShotOwner : uint8_t {
    ShotOwnerEnemy = 0,
    ShotOwnerPlayer = 1,
};

struct Shot {
    bool active = false;
    int32_t x = 0;
    int32_t y = 0;
    int32_t dx = 0;
    int32_t dy = 0;
    int32_t type = 0;
    int32_t frame = 0;
    int32_t delay = 0;
    uint8_t owner = ShotOwnerEnemy;  // a ShotOwner
};

class ShotTable {
public:
    static constexpr int SlotCount = 300;

    // Takes the first free slot 1 ... 299; a full table drops the shot and
    // leaves the cool-down alone.
    bool AddShot(int32_t x, int32_t y, int32_t dx, int32_t dy, uint8_t owner, int32_t type);
    // Moves and animates every shot and frees those that left the field.
    bool Update();
    // Onto the back buffer, every shot shifted by the play field's offset.
    void Draw(int32_t offsetX, int32_t offsetY);

    Shot slots[SlotCount];
    int32_t fireCooldown = 0;
};
