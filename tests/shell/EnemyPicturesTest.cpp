// The enemy pictures a game loads follow the types its script uses.
#include <gtest/gtest.h>

#include <vector>

#include "Simulation.h"
#include "game/Assets.h"
#include "objects/EnemyKinds.h"
#include "platform/Host.h"
#include "platform/Input.h"
#include "shell/AllObjects.h"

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

Picture& PictureOf(EnemyType type) { return *PictureOf(EnemySpriteOf(type)->sheet); }

// The kinds with a picture of their own, loaded per game.
std::vector<int> OwnPictureTypes() {
    std::vector<int> types;
    for (const EnemyKind& kind : EnemyKinds)
        if (kind.pictureMessage != nullptr) types.push_back(kind.type);
    return types;
}

TEST_F(EnemyPictures, AScriptOfKamikazesLoadsTheirPictureAlone) {
    UseScript({{EnemyKamikaze}, {EnemyKamikaze}, {}});
    LoadEnemyPictures();
    EXPECT_NE(PictureOf(EnemyKamikaze).surface, nullptr);
    EXPECT_EQ(PictureOf(EnemyJaeger).surface, nullptr);
    EXPECT_EQ(PictureOf(EnemySchrauber).surface, nullptr);
    EXPECT_EQ(PictureOf(EnemyRudized).surface, nullptr);
}

// A new game loads the pictures its script needs: the demo has Kamikazes.
TEST_F(EnemyPictures, ANewGameLoadsThePicturesOfItsScript) {
    EXPECT_EQ(PictureOf(EnemyKamikaze).surface, nullptr);
    ASSERT_TRUE(simulation.RunFrame({platform::DIK_SPACE}));
    EXPECT_NE(PictureOf(EnemyKamikaze).surface, nullptr);
}

TEST_F(EnemyPictures, TypesWithoutPicturesLoadNone) {
    std::vector<int> others;
    for (int type = 0; type < LevelTypeCount; ++type) {
        const EnemyKind* kind = EnemyKindOf(type);
        if (kind == nullptr || kind->pictureMessage == nullptr) others.push_back(type);
    }
    UseScript({others});
    LoadEnemyPictures();
    for (int type : OwnPictureTypes()) EXPECT_EQ(PictureOf(EnemyType(type)).surface, nullptr);
    EXPECT_TRUE(platform::host::MessageBoxes().empty());
}

TEST_F(EnemyPictures, TheCraftPicturesAreReleasedOnceAfterAGame) {
    const std::vector<int> types = OwnPictureTypes();
    ASSERT_FALSE(types.empty());
    UseScript({types});
    LoadEnemyPictures();
    for (int type : types) EXPECT_NE(PictureOf(EnemyType(type)).surface, nullptr) << type;
    ReleaseEnemyPictures();
    for (int type : types) EXPECT_EQ(PictureOf(EnemyType(type)).surface, nullptr) << type;
    // The program's end releases them again without harm; the debris stays for the next game.
    ReleaseAssets();
    EXPECT_NE(bschrottklein.surface, nullptr);
    EXPECT_NE(bschrottgross.surface, nullptr);
}

}  // namespace
