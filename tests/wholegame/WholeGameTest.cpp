// Whole games through the simulation runner: the real game code on the
// headless host, deterministic frame by frame.
#include <gtest/gtest.h>

#include "Simulation.h"
#include "core/ShellState.h"
#include "game/GameState.h"
#include "platform/Host.h"
#include "platform/Input.h"
#include "shell/AllObjects.h"

namespace {

using platform::DIK_DOWN;
using platform::DIK_E;
using platform::DIK_LCONTROL;
using platform::DIK_SPACE;
using platform::DIK_T;
using platform::DIK_UP;

class WholeGame : public testing::Test {
protected:
    void SetUp() override {
        platform::host::ResetHeadless();
        ASSERT_TRUE(simulation.Start());
        ASSERT_TRUE(simulation.RunFrame({DIK_SPACE}));
        ASSERT_EQ(shellState.showTitle, 0);
        ASSERT_GT(level.recordCount, 0);
    }

    bool OnTextStep() const { return level.records[gameState.scriptIndex].isTextStep != 0; }

    // Moves on from the texts to the next fight step, as a player would with Space.
    void SkipToFight() {
        for (int frame = 0; frame < 2000 && OnTextStep(); ++frame)
            ASSERT_TRUE(simulation.RunFrame(frame % 45 == 0 ? std::vector<uint8_t>{DIK_SPACE}
                                                            : std::vector<uint8_t>{}));
        ASSERT_FALSE(OnTextStep());
    }

    Simulation simulation;
};

// The Space that started the game is held on for a moment, as a player's finger does.
TEST_F(WholeGame, TheSpaceThatStartsTheGameLeavesTheFirstTextShowing) {
    for (int frame = 0; frame < 8; ++frame) ASSERT_TRUE(simulation.RunFrame({DIK_SPACE}));
    for (int frame = 0; frame < 20; ++frame) ASSERT_TRUE(simulation.RunFrame({}));
    EXPECT_EQ(level.records[gameState.scriptIndex].text1, 0) << "record " << gameState.scriptIndex;
    EXPECT_TRUE(OnTextStep());
}

TEST_F(WholeGame, TAndSpaceTakeTheTourToItsLastRecord) {
    const int last = level.recordCount - 1;
    for (int frame = 0; frame < 20000 && gameState.scriptIndex < last; ++frame) {
        // T jumps over fights to the next text step, Space moves the texts on.
        std::vector<uint8_t> keys{DIK_T};
        if (frame % 45 == 0) keys.push_back(DIK_SPACE);
        ASSERT_TRUE(simulation.RunFrame(keys));
        ASSERT_EQ(shellState.showTitle, 0) << "the game ended at record " << gameState.scriptIndex;
    }
    EXPECT_EQ(gameState.scriptIndex, last);
    // The last record keeps sending waves until the game ends.
    int enemiesSeen = 0;
    for (int frame = 0; frame < 300; ++frame) {
        ASSERT_TRUE(simulation.RunFrame({DIK_T}));
        enemiesSeen = std::max(enemiesSeen, simulation.State().enemies);
    }
    EXPECT_EQ(gameState.scriptIndex, last);
    EXPECT_GT(enemiesSeen, 0);
}

TEST_F(WholeGame, APlayerWhoFiresAndSteersSurvivesTheFirstFightsAndScores) {
    SkipToFight();
    const int scoreBefore = zuduzov.score;
    for (int frame = 0; frame < 40 * 60; ++frame) {
        // Sweep up and down through the field while firing.
        const uint8_t sweep = (frame / 40) % 2 == 0 ? DIK_UP : DIK_DOWN;
        std::vector<uint8_t> keys{DIK_LCONTROL, sweep};
        if (frame % 45 == 0) keys.push_back(DIK_SPACE);
        ASSERT_TRUE(simulation.RunFrame(keys));
        ASSERT_EQ(shellState.showTitle, 0) << "the ship was lost for good at frame " << frame;
    }
    EXPECT_GT(zuduzov.score, scoreBefore);
    EXPECT_GE(zuduzov.lives, 1);
}

TEST_F(WholeGame, LosingAllNineLivesReturnsToTheTitleAndASecondGameStarts) {
    int lostLives = 0;
    for (int frame = 0; frame < 2000 && shellState.showTitle == 0; ++frame) {
        if (zuduzov.alive) {
            zuduzov.energy = 5;  // the next frame loses this life
            ++lostLives;
        }
        ASSERT_TRUE(simulation.RunFrame({}));
    }
    EXPECT_EQ(shellState.showTitle, 1);
    EXPECT_EQ(lostLives, 9);
    EXPECT_EQ(zuduzov.lives, 0);
    // Space ends the game-over phase, and once let go and pressed again starts a game.
    ASSERT_TRUE(simulation.RunFrame({DIK_SPACE}));
    ASSERT_TRUE(simulation.RunFrame({}));
    EXPECT_EQ(shellState.showTitle, 1);
    ASSERT_TRUE(simulation.RunFrame({DIK_SPACE}));
    EXPECT_EQ(shellState.showTitle, 0);
    EXPECT_EQ(zuduzov.lives, 9);
}

TEST_F(WholeGame, EEndsTheGame) {
    for (int frame = 0; frame < 100; ++frame) ASSERT_TRUE(simulation.RunFrame({}));
    ASSERT_TRUE(simulation.RunFrame({DIK_E}));
    EXPECT_EQ(shellState.showTitle, 1);
    EXPECT_EQ(gameState.scriptIndex, 0);
}

TEST_F(WholeGame, AMegaBombPickUpAndSpaceClearTheField) {
    SkipToFight();
    for (int frame = 0; frame < 200 && simulation.State().enemies == 0; ++frame)
        ASSERT_TRUE(simulation.RunFrame({}));
    ASSERT_GT(simulation.State().enemies, 0);

    zuduzov.megaCharge = 3;
    powerUps[0].Spawn(zuduzov.x + 30, zuduzov.y + 10, 0, 0, 3);
    powerUps[0].capsule = false;  // already shot open
    ASSERT_TRUE(simulation.RunFrame({}));
    EXPECT_EQ(zuduzov.megaCharge, 4);
    EXPECT_FALSE(powerUps[0].active);

    ASSERT_TRUE(simulation.RunFrame({DIK_SPACE}));
    EXPECT_EQ(zuduzov.megaCharge, 0);
    EXPECT_EQ(simulation.State().enemies, 0);
    EXPECT_TRUE(gameState.shakeActive);
}

}  // namespace
