/*
 * Puts shots into a ShotTable with AddShot and checks what Update and Draw then do with its slots.
 * The logic tests use local tables and read the slots directly. The drawing tests use the shared
 * shotTable and bWaffen with a sheet whose pixels encode their position, so a back buffer pixel
 * tells which cell was copied. There the sheet has to be loaded before Draw, and frames are set by
 * hand because Update is not called.
 */
#include <gtest/gtest.h>

#include <vector>

#include "DrawingFixture.h"
#include "game/Assets.h"
#include "game/GameState.h"
#include "objects/ShotTable.h"
#include "shell/AllObjects.h"

namespace {

struct LimitCase {
    int x, y;
    bool stays;
};

class ShotLimits : public testing::TestWithParam<LimitCase> {};

TEST_P(ShotLimits, FreeTheSlotOnlyBeyondTheEdges) {
    const LimitCase& c = GetParam();
    ShotTable table;
    // No speed, so Update tests the very position of the case. Both limits are inclusive: x from
    // -22 to 800 and y from 5 to 595.
    table.AddShot(c.x, c.y, 0, 0, 1, 1);
    table.Update();
    const Shot& shot = table.slots[1];
    EXPECT_EQ(shot.active, c.stays);
    if (!c.stays) {
        EXPECT_EQ(shot.x, 0);
        EXPECT_EQ(shot.y, 0);
        EXPECT_EQ(shot.type, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(ShotTable, ShotLimits,
                         testing::Values(LimitCase{800, 300, true}, LimitCase{801, 300, false},
                                         LimitCase{-22, 300, true}, LimitCase{-23, 300, false},
                                         LimitCase{400, 5, true}, LimitCase{400, 4, false},
                                         LimitCase{400, 595, true}, LimitCase{400, 596, false}));

TEST(ShotTable, MovesAfterwardsAndFreesOnceOutside) {
    ShotTable table;
    // 790 lies inside the limit of 800, so the shot goes only if the check comes after the move.
    table.AddShot(790, 300, 25, 0, 1, 1);
    table.Update();  // 815: gone
    EXPECT_FALSE(table.slots[1].active);
}

TEST(ShotTable, NewShotsTakeTheFirstFreeSlotFromOne) {
    ShotTable table;
    for (int i = 0; i < 5; ++i) table.AddShot(100, 100, 0, 0, 1, 1);
    EXPECT_FALSE(table.slots[0].active);
    // A hole among the used slots 1 to 5: the next shot has to fill it rather than go on to slot
    // 6.
    table.slots[3].active = false;
    table.AddShot(200, 200, 0, 0, 0, 121);
    EXPECT_EQ(table.slots[3].type, 121);
    EXPECT_EQ(table.slots[3].owner, 0);
    EXPECT_FALSE(table.slots[6].active);
}

TEST(ShotTable, AFullTableDropsTheShotAndLeavesTheCooldown) {
    ShotTable table;
    for (int i = 1; i < ShotTable::SlotCount; ++i) table.AddShot(100, 100, 0, 0, 1, 1);
    for (int i = 1; i < ShotTable::SlotCount; ++i) ASSERT_TRUE(table.slots[i].active);
    EXPECT_EQ(table.fireCooldown, 6);
    // Cleared so that a dropped shot which still started the cooldown would show. Type 23 among
    // shots of type 1 would likewise betray an overwritten slot.
    table.fireCooldown = 0;
    table.AddShot(400, 400, 0, 0, 0, 23);
    EXPECT_EQ(table.fireCooldown, 0);
    EXPECT_FALSE(table.slots[0].active);
    for (int i = 1; i < ShotTable::SlotCount; ++i) EXPECT_EQ(table.slots[i].type, 1);
}

// The frame after each of `updates` calls of Update.
std::vector<int> Frames(int type, int updates) {
    ShotTable table;
    table.AddShot(400, 300, 0, 0, 0, type);
    std::vector<int> frames;
    for (int i = 0; i < updates; ++i) {
        table.Update();
        frames.push_back(table.slots[1].frame);
    }
    return frames;
}

TEST(ShotTable, TheEnergyBallStepsAtItsSixthUpdateThenEveryFourth) {
    const std::vector<int> frames = Frames(23, 80);
    for (int update = 1; update <= 80; ++update) {
        // Update 6 gives 1, update 10 gives 2 and update 74 gives (1 + 17) % 18 = 0, so 80 updates
        // cover the wrap after frame 17.
        const int expected = update < 6 ? 0 : (1 + (update - 6) / 4) % 18;
        EXPECT_EQ(frames[update - 1], expected) << "update " << update;
    }
}

TEST(ShotTable, RisingAndFallingShotsStepEveryUpdateAfterFive) {
    // Six frames, 0 to 5: the step at update 10 reaches 5, and update 11 starts again at 0.
    for (int type : {31, 123})
        EXPECT_EQ(Frames(type, 12), (std::vector<int>{0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 0, 1})) << type;
    EXPECT_EQ(Frames(1, 3), (std::vector<int>{0, 0, 0}));
}

using ShotDrawing = DrawingTest;

struct CellCase {
    int type;
    uint8_t owner;
    int frame;
    int width, height;
    int sourceX, sourceY;
};

// Every shot at (100, 200); the top-left pixel drawn tells the cell it came
// from, and the cell's size where the drawing ends.
TEST_F(ShotDrawing, EachTypeFromItsCell) {
    ASSERT_EQ(bWaffen.Load(&painter, WriteCoordinateSheet(160, 250), 0, 0, 0), 1);
    const CellCase cases[] = {
        {1, 1, 0, 30, 6, 0, 0},      {1, 0, 0, 30, 6, 30, 0},    {121, 0, 0, 13, 3, 60, 0},
        {23, 0, 7, 25, 25, 25, 225}, {31, 1, 1, 30, 18, 30, 76}, {123, 1, 4, 30, 18, 120, 94},
    };
    const platform::Rect wholeScreen = {0, 0, 800, 600};
    for (const CellCase& c : cases) {
        painter.FillRect(&wholeScreen, 0, 0, 0);
        shotTable = ShotTable{};
        shotTable.AddShot(100, 200, 0, 0, c.owner, c.type);
        shotTable.slots[1].frame = c.frame;
        shotTable.Draw(0, 0);
        const uint16_t corner = BackPixel(100, 200);
        // The sheet's columns are 8 pixels wide and its rows 4 high: type 23 at frame 7 comes from
        // (25, 225), which is column 3 and row 56.
        EXPECT_EQ(SheetColumn(corner), c.sourceX / 8) << "type " << c.type;
        EXPECT_EQ(SheetRow(corner), c.sourceY / 4) << "type " << c.type;
        EXPECT_NE(BackPixel(100 + c.width - 1, 200 + c.height - 1), 0) << "type " << c.type;
        EXPECT_EQ(BackPixel(100 + c.width, 200), 0) << "type " << c.type;
        EXPECT_EQ(BackPixel(100, 200 + c.height), 0) << "type " << c.type;
    }
    bWaffen.Release();
}

TEST_F(ShotDrawing, UnanimatedTypesIgnoreTheFrameAndUnknownTypesAreNotDrawn) {
    ASSERT_EQ(bWaffen.Load(&painter, WriteCoordinateSheet(160, 250), 0, 0, 0), 1);
    shotTable = ShotTable{};
    shotTable.AddShot(100, 200, 0, 0, 1, 1);
    shotTable.slots[1].frame = 3;
    // Type 7 has no cell, so the count below is that of the one 30 x 6 shot, 180 pixels.
    shotTable.AddShot(300, 200, 0, 0, 1, 7);
    shotTable.Draw(0, 0);
    EXPECT_EQ(SheetRow(BackPixel(100, 200)), 0);
    EXPECT_EQ(LitPixels(), 30 * 6);
    bWaffen.Release();
}

TEST_F(ShotDrawing, ShiftedByTheGivenOffsets) {
    ASSERT_EQ(bWaffen.Load(&painter, WriteCoordinateSheet(160, 250), 0, 0, 0), 1);
    shotTable = ShotTable{};
    shotTable.AddShot(100, 200, 0, 0, 1, 121);
    // The offsets are added: 100 - 3 = 97 and 200 - 73 = 127 give the new top-left corner.
    shotTable.Draw(-3, -73);
    EXPECT_NE(BackPixel(97, 127), 0);
    EXPECT_EQ(BackPixel(97, 126), 0);
    EXPECT_EQ(BackPixel(96, 127), 0);
    bWaffen.Release();
}

}  // namespace
