// The enemy pictures a game loads follow the types its script uses.
#include <gtest/gtest.h>

#include <vector>

#include "Simulation.h"
#include "game/Assets.h"
#include "platform/Host.h"
#include "platform/Input.h"
#include "shell/GlobalObjects.h"

namespace {

class EnemyPictures : public testing::Test {
protected:
    void SetUp() override {
        platform::host::ResetHeadless();
        ASSERT_TRUE(simulation.Start());
    }

    // A script of one record per entry, each using the given enemy types.
    void UseScript(const std::vector<std::vector<int>>& typesPerRecord) {
        level.FreeLevel();
        records.assign(typesPerRecord.size(), LevelRecord{});
        for (size_t r = 0; r < typesPerRecord.size(); ++r)
            for (int type : typesPerRecord[r]) records[r].typeUsed[type] = 1;
        level.records = records.data();
        level.recordCount = static_cast<int32_t>(records.size());
    }

    void TearDown() override {
        // The records belong to the test, not to the level.
        level.records = nullptr;
        level.recordCount = 0;
    }

    Simulation simulation;
    std::vector<LevelRecord> records;
};

TEST_F(EnemyPictures, AScriptOfKamikazesLoadsTheirPictureAlone) {
    UseScript({{2}, {2}, {}});
    LoadEnemyPictures();
    EXPECT_NE(bKamikaze.surface, nullptr);
    EXPECT_EQ(bJaeger.surface, nullptr);
    EXPECT_EQ(bSchrauber.surface, nullptr);
    EXPECT_EQ(bGoliathr.surface, nullptr);
}

// A new game loads the pictures its script needs: the demo has Kamikazes.
TEST_F(EnemyPictures, ANewGameLoadsThePicturesOfItsScript) {
    EXPECT_EQ(bKamikaze.surface, nullptr);
    ASSERT_TRUE(simulation.RunFrame({platform::DIK_SPACE}));
    EXPECT_NE(bKamikaze.surface, nullptr);
}

TEST_F(EnemyPictures, TypesWithoutPicturesLoadNone) {
    UseScript({{5}, {6, 8}, {0, 1, 11, 12, 13, 14}});
    LoadEnemyPictures();
    for (const Picture* picture : {&bKamikaze, &bJaeger, &bSchrauber, &bGoliathr})
        EXPECT_EQ(picture->surface, nullptr);
    EXPECT_TRUE(platform::host::MessageBoxes().empty());
}

TEST_F(EnemyPictures, TheFourCraftAreReleasedOnceAfterAGame) {
    UseScript({{2, 3}, {4, 9}});
    LoadEnemyPictures();
    for (const Picture* picture : {&bKamikaze, &bJaeger, &bSchrauber, &bGoliathr})
        EXPECT_NE(picture->surface, nullptr);
    ReleaseEnemyPictures();
    for (const Picture* picture : {&bKamikaze, &bJaeger, &bSchrauber, &bGoliathr})
        EXPECT_EQ(picture->surface, nullptr);
    // The program's end releases them again without harm; the debris stays for the next game.
    ReleaseAssets();
    EXPECT_NE(bschrottklein.surface, nullptr);
    EXPECT_NE(bschrottgross.surface, nullptr);
}

}  // namespace
