/*
 * Follows explosions from AddExplosion through repeated Update calls until their slot is freed. A
 * new explosion takes the lowest free slot from 1 upwards, so the tests look for the first one in
 * slot 1. Update moves frames on at a fixed rhythm and clears a slot after its last frame, which
 * makes it available again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "objects/ExplosionTable.h"

namespace {

// The frame of slot 1 after each Update, until it is freed (then -1).
std::vector<int> Rhythm(int type, int updates) {
    ExplosionTable table;
    table.AddExplosion(100, 100, type);
    std::vector<int> frames;
    for (int i = 0; i < updates; ++i) {
        table.Update();
        frames.push_back(table.slots[1].active ? table.slots[1].frame : -1);
    }
    return frames;
}

TEST(ExplosionTable, FirstStepOnTheFourthUpdateThenEveryThird) {
    const std::vector<int> frames = Rhythm(1, 10);
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 0, 1, 1, 1, 2, 2, 2, 3}));
}

TEST(ExplosionTable, FreedAtTheStepAfterTheLastFrame) {
    const struct {
        int type;
        int lastFrame;
    } cases[] = {{1, 10}, {4, 15}, {5, 10}};
    for (const auto& c : cases) {
        // Frame step k happens at update 4 + 3 (k - 1).
        const int lastStep = 4 + 3 * (c.lastFrame - 1);
        const std::vector<int> frames = Rhythm(c.type, lastStep + 3);
        EXPECT_EQ(frames[lastStep - 1], c.lastFrame) << "type " << c.type;
        EXPECT_EQ(frames[lastStep + 1], c.lastFrame) << "type " << c.type;
        EXPECT_EQ(frames[lastStep + 2], -1) << "type " << c.type;
    }
}

TEST(ExplosionTable, AFreedSlotIsClearedAndReusedFromFrame0) {
    ExplosionTable table;
    table.AddExplosion(100, 100, 1);
    // 34 updates are exactly the lifetime of type 1.
    for (int i = 0; i < 34; ++i) table.Update();
    ASSERT_FALSE(table.slots[1].active);
    EXPECT_EQ(table.slots[1].x, 0);
    EXPECT_EQ(table.slots[1].type, 0);
    table.AddExplosion(5, 6, 4);
    EXPECT_TRUE(table.slots[1].active);
    EXPECT_EQ(table.slots[1].frame, 0);
}

TEST(ExplosionTable, OnlySlots1To29AreEverUsed) {
    ExplosionTable table;
    // The first 29 calls fill slots 1 to 29 and the other 11 are dropped without replacing
    // anything. That is why slot 29 holds x 28, from the 29th call.
    for (int i = 0; i < 40; ++i) table.AddExplosion(i, i, 4);
    EXPECT_FALSE(table.slots[0].active);
    for (int i = 1; i < ExplosionSlotsInUse; ++i) EXPECT_TRUE(table.slots[i].active) << i;
    for (int i = ExplosionSlotsInUse; i < ExplosionSlotCount; ++i)
        EXPECT_FALSE(table.slots[i].active) << i;
    EXPECT_EQ(table.slots[29].x, 28);

    // A slot beyond 29 is never advanced, and Clear frees all 50.
    table.slots[40].active = true;
    for (int i = 0; i < 10; ++i) table.Update();
    EXPECT_EQ(table.slots[40].frame, 0);
    table.Clear();
    for (const ExplosionSlot& slot : table.slots) EXPECT_FALSE(slot.active);
}

}  // namespace
