#include "objects/EnemyTypes.h"

#include "core/GlobalObjects.h"

namespace {

struct TypeEntry {
    int32_t type;
    EnemyTypeValues values;
};

// animMode, animDelay, frameCount, width, height, hitPoints
constexpr TypeEntry typeTable[] = {
    {EnemyKamikaze, {AnimModeKamikaze, 4, 7, 25, 25, 5}},
    {EnemyJaeger, {AnimModeLoop, 4, 2, 67, 38, 8}},
    {EnemySchrauber, {AnimModeRotor, 4, 9, 50, 50, 10}},
    {EnemyLaserWeaver, {AnimModeLoop, 4, 10, 70, 30, 10}},
    {EnemyCarrier, {AnimModeLoop, 4, 2, 130, 40, 10}},
    {EnemyDrone, {AnimModeLoop, 4, 2, 25, 25, 5}},
    {EnemyGunship, {AnimModeLoop, 4, 2, 81, 50, 15}},
    {EnemyRudized, {AnimModeNone, 4, 2, 68, 65, 50}},
    {EnemyRocket, {AnimModeRocketFlicker, 4, 1, 20, 20, 1}},
    {EnemySmallScrap, {AnimModeLoop, 8, 20, 25, 25, 21}},
    {EnemyLargeScrap, {AnimModeLoop, 8, 20, 50, 50, 21}},
};

struct SpriteEntry {
    int32_t type;
    EnemySprite sprite;
};

const SpriteEntry spriteTable[] = {
    {EnemyKamikaze, {&bKamikaze, 0, 0, 4}},
    {EnemyJaeger, {&bJaeger, 0, 0, 5}},
    {EnemySchrauber, {&bSchrauber, 0, 0, 3}},
    {EnemyRudized, {&bGoliathr, 0, 0, 2}},
    {EnemyRocket, {&bWaffen, 0, 112, 4}},
    {EnemySmallScrap, {&bschrottklein, 0, 0, 5}},
    {EnemyLargeScrap, {&bschrottgross, 0, 0, 5}},
};

}  // namespace

const EnemyTypeValues* EnemyTypeOf(int32_t type) {
    for (const TypeEntry& entry : typeTable)
        if (entry.type == type) return &entry.values;
    return nullptr;
}

const EnemySprite* EnemySpriteOf(int32_t type) {
    for (const SpriteEntry& entry : spriteTable)
        if (entry.type == type) return &entry.sprite;
    return nullptr;
}
