// The compiled demo script, as the game reads it from the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "game/DemoTexts.h"
#include "game/Level.h"
#include "objects/EnemyKinds.h"

namespace {

// Turns a number of records into playing time: three records are 6 seconds.
constexpr int RecordSeconds = 2;
constexpr int PromptY = 550;  // "Weiter mit Leertaste." is drawn here

// Loads the script anew for each test. When that fails, the fatal assertion skips the test body,
// so At() is not used on records that were never loaded.
class DemoScriptTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(level.LoadLevel()) << "build the game_level target"; }

    // Does no range check; callers keep k from 0 to recordCount - 1.
    const LevelRecord& At(int k) const { return level.records[k]; }
    // A count of zero or below sends nothing, so one positive count is needed.
    static bool SendsWaves(const LevelRecord& r) {
        for (int t = 0; t < LevelTypeCount; ++t)
            if (r.typeCount[t] > 0) return true;
        return false;
    }

    Level level;
};

TEST_F(DemoScriptTest, EveryShownTextExistsFitsAndLeavesThePromptFree) {
    for (int k = 0; k < level.recordCount; ++k) {
        SCOPED_TRACE(testing::Message() << "record " << k);
        const LevelRecord& r = At(k);
        const struct {
            bool shown;
            int32_t text, size, y;
        } lines[] = {{r.text1Shown != 0, r.text1, r.text1Size, r.text1Y},
                     {r.text2Shown != 0, r.text2, r.text2Size, r.text2Y}};
        for (const auto& line : lines) {
            if (!line.shown) continue;
            // These two are fatal because the index is used on DemoTexts right after.
            ASSERT_GE(line.text, 0);
            ASSERT_LT(line.text, DemoTextCount);
            EXPECT_GT(std::strlen(DemoTexts[line.text]), 0u);
            EXPECT_GE(line.size, 1);
            // A letter is as wide as the text size, on a screen of 800 pixels: 40 letters at size
            // 20 just fit, 41 would need 820.
            EXPECT_LE(std::strlen(DemoTexts[line.text]) * line.size, 800u);
            EXPECT_GE(line.y, 80) << "below the status bar";
            // The bottom edge counts, so a line of size 20 may start at 530 at the lowest.
            EXPECT_LE(line.y + line.size, PromptY);
        }
        if (r.text2Shown) {
            EXPECT_TRUE(r.text1Shown);
            EXPECT_GE(r.text2Y, r.text1Y + r.text1Size) << "line 2 sits under line 1";
        }
    }
}

TEST_F(DemoScriptTest, TellsTheWholeTourInOrder) {
    // Every text but the two empty ones is shown, in the table's order.
    int next = 0;
    for (int k = 0; k < level.recordCount; ++k) {
        // Passes over records without a text and those that repeat one already told.
        if (!At(k).text1Shown || At(k).text1 < next) continue;
        // `next` is the lowest text not yet told. A record with texts 0 and 1 moves it to 2; a
        // jump from there to 3 fails here.
        ASSERT_EQ(At(k).text1, next) << "record " << k;
        next = At(k).text1 + 1;
        if (At(k).text2Shown) {
            EXPECT_EQ(At(k).text2, next);
            next = At(k).text2 + 1;
        }
        // Texts 6 and 7 are the empty ones, so the count goes from 5 straight to 8.
        if (next == 6) next = 8;
    }
    EXPECT_EQ(next, DemoTextCount);
    EXPECT_EQ(At(0).text1, 0);
    EXPECT_TRUE(At(0).isTextStep);
}

TEST_F(DemoScriptTest, EachTextStaysLongEnoughToRead) {
    for (int k = 0; k < level.recordCount;) {
        int run = 1;
        // Gathers neighbouring records with the same text and shown flag into one run. The bound
        // is tested first so that At() stays inside the records, and k then skips the whole run,
        // so each is judged once.
        while (k + run < level.recordCount && At(k + run).text1 == At(k).text1 &&
               At(k + run).text1Shown == At(k).text1Shown)
            ++run;
        if (At(k).text1Shown && At(k).isTextStep) {
            // Three records make 6 seconds and pass; two make 4 and fail. Fight steps are exempt.
            EXPECT_GE(run * RecordSeconds, 6) << "text " << At(k).text1 << " at record " << k;
        }
        k += run;
    }
    // 240 seconds, which takes at least 120 records.
    EXPECT_GE(level.recordCount * RecordSeconds, 4 * 60) << "several minutes without a key";
}

TEST_F(DemoScriptTest, IntroducesEachEnemyAloneAfterATextStep) {
    // The tour's craft: every kind with a picture of its own.
    for (const EnemyKind& kind : EnemyKinds) {
        // Kinds without a picture message are not part of the tour and need no introduction.
        if (kind.pictureMessage == nullptr) continue;
        const int type = kind.type;
        SCOPED_TRACE(testing::Message() << "enemy type " << type);
        int first = -1, firstFight = -1, firstText = -1;
        for (int k = 0; k < level.recordCount; ++k) {
            if (At(k).isTextStep && firstText < 0) firstText = k;
            if (At(k).typeCount[type] <= 0) continue;
            // `first` may be a text step that shows the enemy off, while `firstFight` is the first
            // record with it where the player can shoot.
            if (first < 0) first = k;
            if (firstFight < 0 && !At(k).isTextStep) firstFight = k;
        }
        ASSERT_GE(first, 0) << "the script sends it";
        ASSERT_GE(firstFight, 0);
        EXPECT_EQ(At(first).typeCount[type], 1) << "alone at first";
        EXPECT_GE(firstFight, 1);
        EXPECT_TRUE(At(firstFight - 1).isTextStep) << "explained just before its first fight";
    }
}

TEST_F(DemoScriptTest, FlagsEveryTypeItSendsAndStaysFair) {
    for (int k = 0; k < level.recordCount; ++k) {
        int perWave = 0;
        for (int t = 0; t < LevelTypeCount; ++t) {
            // Must hold both ways: no count without its flag, and no flag without a count.
            EXPECT_EQ(At(k).typeUsed[t] != 0, At(k).typeCount[t] > 0)
                << "record " << k << ", type " << t;
            // Negative counts add 0, so they cannot make a crowded wave look small.
            perWave += std::max(At(k).typeCount[t], 0);
        }
        EXPECT_LE(perWave, 7) << "record " << k;
        if (At(k).isTextStep) {
            EXPECT_LE(perWave, 2) << "the ship cannot fire on text steps";
        }
        EXPECT_LE(At(k).typeCount[EnemyRudized], 1) << "record " << k;
    }
}

TEST_F(DemoScriptTest, TheLastStepKeepsMixedWavesComing) {
    const LevelRecord& last = At(level.recordCount - 1);
    EXPECT_TRUE(SendsWaves(last));
    int types = 0;
    // Each comparison adds 1 when true, so this counts the types sent, not the enemies.
    for (int t = 0; t < LevelTypeCount; ++t) types += last.typeCount[t] > 0;
    EXPECT_GE(types, 2);
    EXPECT_FALSE(last.isTextStep) << "the player can fight back";
    EXPECT_EQ(last.text1, 43);
}

}  // namespace
