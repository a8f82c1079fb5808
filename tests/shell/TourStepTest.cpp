// The step of the tour a game reached, as the game-over phase and the best
// games name it: on the real script, the kinds come in the order the tour
// brings them in, and the last step is the finale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Level.h"
#include "shell/TourStep.h"

namespace {

TEST(TourStep, NamesTheNewestKindOfEnemyAndTheFinale) {
    Level level;
    ASSERT_TRUE(level.LoadLevel());
    EXPECT_EQ(TourStepName(level, 0), "Einf\xFChrung");
    EXPECT_EQ(TourStepName(level, level.recordCount - 1), "Finale");
    EXPECT_EQ(TourStepName(level, level.recordCount), "");
    std::vector<std::string> order;
    for (int step = 0; step < level.recordCount; ++step) {
        const std::string name = TourStepName(level, step);
        if (order.empty() || order.back() != name) order.push_back(name);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Einf\xFChrung", "Kami-Kaze", "Schrauber",
                                               "Jaeger NG", "Rudized I", "Finale"}));
}

}  // namespace
