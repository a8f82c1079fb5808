/*
 * Answers two lookups by enemy type number: its starting values and its picture's cell grid. Both
 * scan a constant table and return a pointer into static data, so the caller frees nothing. Four
 * types have values but no grid.
 */
#include "objects/EnemyTypes.h"

namespace {

struct TypeEntry {
    int32_t type;
    EnemyTypeValues values;
};

// A drawn type is as large as a cell of its sprite.
constexpr EnemyTypeValues Drawn(int32_t animMode, int32_t animDelay, int32_t frameCount,
                                const CellGrid& sprite, int32_t hitPoints) {
    // The size is copied from the grid at compile time, so a changed cell size carries over to
    // width and height.
    return {animMode, animDelay, frameCount, sprite.cellWidth, sprite.cellHeight, hitPoints};
}

// animMode, animDelay, frameCount, width, height (or the sprite), hitPoints
constexpr TypeEntry typeTable[] = {
    {EnemyKamikaze, Drawn(AnimModeKamikaze, 4, 7, KamikazeCells, 5)},
    {EnemyJaeger, Drawn(AnimModeLoop, 4, 2, JaegerCells, 8)},
    {EnemySchrauber, Drawn(AnimModeRotor, 4, 9, SchrauberCells, 10)},
    {EnemyLaserWeaver, {AnimModeLoop, 4, 10, 70, 30, 10}},
    {EnemyCarrier, {AnimModeLoop, 4, 2, 130, 40, 10}},
    {EnemyDrone, {AnimModeLoop, 4, 2, 25, 25, 5}},
    {EnemyGunship, {AnimModeLoop, 4, 2, 81, 50, 15}},
    {EnemyRudized, Drawn(AnimModeNone, 4, 2, GoliathrCells, 50)},
    {EnemyRocket, Drawn(AnimModeRocketFlicker, 4, 1, RocketCells, 1)},
    {EnemySmallScrap, Drawn(AnimModeLoop, 8, 20, SmallScrapCells, 21)},
    {EnemyLargeScrap, Drawn(AnimModeLoop, 8, 20, LargeScrapCells, 21)},
};

struct SpriteEntry {
    int32_t type;
    const CellGrid* sprite;
};

// Each grid here must be the one given to Drawn above, or the type's size and its picture's cell
// would differ.
constexpr SpriteEntry spriteTable[] = {
    {EnemyKamikaze, &KamikazeCells},     {EnemyJaeger, &JaegerCells},
    {EnemySchrauber, &SchrauberCells},   {EnemyRudized, &GoliathrCells},
    {EnemyRocket, &RocketCells},         {EnemySmallScrap, &SmallScrapCells},
    {EnemyLargeScrap, &LargeScrapCells},
};

}  // namespace

// A number without a row, such as 1 or 11, gives nullptr.
const EnemyTypeValues* EnemyTypeOf(int32_t type) {
    for (const TypeEntry& entry : typeTable)
        if (entry.type == type) return &entry.values;
    return nullptr;
}

// nullptr means either an unknown number or a type without a picture, such as EnemyDrone (7).
const CellGrid* EnemySpriteOf(int32_t type) {
    for (const SpriteEntry& entry : spriteTable)
        if (entry.type == type) return entry.sprite;
    return nullptr;
}
