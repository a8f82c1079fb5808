// The enemy catalogue: what Init gives each type, and the sheet each drawn
// type is cut from.
#pragma once
#include <cstdint>

struct Picture;

struct EnemyTypeValues {
    int32_t animMode;
    int32_t animDelay;
    int32_t frameCount;
    int32_t width;
    int32_t height;
    int32_t hitPoints;
};

// The values of types 2 ... 10, 13 and 14; nullptr for any other type.
const EnemyTypeValues* EnemyTypeOf(int32_t type);

// A drawn type's cell grid; the cell is the enemy's width x height.
struct EnemySprite {
    const Picture* sheet;
    int32_t originX;
    int32_t originY;
    int32_t perRow;
};

// nullptr for the types that are never drawn.
const EnemySprite* EnemySpriteOf(int32_t type);
