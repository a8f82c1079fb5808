#include "objects/EnemyTypes.h"

#include "shell/Assets.h"

namespace {

struct TypeEntry {
    int32_t type;
    EnemyTypeValues values;
};

// animMode, animDelay, frameCount, width, height, hitPoints
constexpr TypeEntry typeTable[] = {
    {2, {5, 4, 7, 25, 25, 5}},      // Kamikaze
    {3, {1, 4, 2, 67, 38, 8}},      // Jaeger
    {4, {4, 4, 9, 50, 50, 10}},     // Schrauber
    {5, {1, 4, 10, 70, 30, 10}},
    {6, {1, 4, 2, 130, 40, 10}},
    {7, {1, 4, 2, 25, 25, 5}},
    {8, {1, 4, 2, 81, 50, 15}},
    {9, {0, 4, 2, 68, 65, 50}},     // Rudized I
    {10, {3, 4, 1, 20, 20, 1}},     // rocket
    {13, {1, 8, 20, 25, 25, 21}},   // small scrap
    {14, {1, 8, 20, 50, 50, 21}},   // large scrap
};

struct SpriteEntry {
    int32_t type;
    EnemySprite sprite;
};

const SpriteEntry spriteTable[] = {
    {2, {&bKamikaze, 0, 0, 4}},
    {3, {&bJaeger, 0, 0, 5}},
    {4, {&bSchrauber, 0, 0, 3}},
    {9, {&bGoliathr, 0, 0, 2}},
    {10, {&bWaffen, 0, 112, 4}},
    {13, {&bschrottklein, 0, 0, 5}},
    {14, {&bschrottgross, 0, 0, 5}},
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
