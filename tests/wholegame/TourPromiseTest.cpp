// The tour's promise, played by the runner's players of fixed habit over a few
// seeded runs (a clock start and a real machine's uneven pace each): the player
// who does nothing still reaches the last step, the one who fires and weaves
// gets there with most of its lives and loses the last one there within a few
// minutes. The ranges are those measured over ten seeds (README, the
// difficulty curve).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "LateFrames.h"
#include "Simulation.h"
#include "TourPlayer.h"
#include "core/GameObjects.h"
#include "game/Level.h"
#include "game/World.h"
#include "platform/Host.h"

namespace {

constexpr uint32_t TourSeeds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr uint32_t FramesASecond = 40;
constexpr uint32_t FrameLimit = FramesASecond * 60 * 20;  // far beyond any game here
constexpr int RunFailed = 255;

enum class Measure {
    LivesAtTheLastStep,       // 0 when the game ends before it
    TenSecondsOnTheLastStep,  // of play from the last step to the game's end
};

int Play(TourHabit habit, uint32_t seed, Measure measure) {
    platform::host::ResetHeadless();
    LateFrames lateFrames(seed);
    lateFrames.StartClock();
    Simulation simulation;
    if (!simulation.Start()) return RunFailed;
    TourPlayer player(habit);
    uint32_t lastStepFrame = 0;
    for (uint32_t frame = 0; frame < FrameLimit; ++frame) {
        const std::vector<uint8_t> keys = player.NextKeys(simulation.State().showTitle != 0);
        const bool over = player.GameOver();
        if (!over) lateFrames.DelayNextFrame();
        if (over || !simulation.RunFrame(keys)) {
            if (measure == Measure::LivesAtTheLastStep || lastStepFrame == 0) return 0;
            return static_cast<int>((frame - lastStepFrame) / (10 * FramesASecond));
        }
        const FrameState state = simulation.State();
        if (lastStepFrame == 0 && state.showTitle == 0 &&
            state.scriptIndex == level.recordCount - 1) {
            if (measure == Measure::LivesAtTheLastStep) return state.lives;
            lastStepFrame = frame;
        }
    }
    // Still playing at the limit: as long as it has played the last step.
    if (measure == Measure::LivesAtTheLastStep || lastStepFrame == 0) return RunFailed;
    return static_cast<int>((FrameLimit - lastStepFrame) / (10 * FramesASecond));
}

// Each run in a process of its own, all at once: the program starts once a
// process, as a real one does. The measures of the runs, least first.
std::vector<int> OverTheSeeds(TourHabit habit, Measure measure) {
    std::vector<pid_t> runs;
    for (uint32_t seed : TourSeeds) {
        const pid_t child = fork();
        if (child == 0) _exit(Play(habit, seed, measure));
        runs.push_back(child);
    }
    std::vector<int> measured;
    for (pid_t child : runs) {
        int status = 0;
        const bool ended = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status);
        measured.push_back(ended ? WEXITSTATUS(status) : RunFailed);
        EXPECT_NE(measured.back(), RunFailed) << "a run failed";
    }
    std::sort(measured.begin(), measured.end());
    return measured;
}

int Median(const std::vector<int>& sorted) { return sorted[sorted.size() / 2 - 1]; }

TEST(TourPromise, TheIdlePlayerReachesTheLastStep) {
    const std::vector<int> lives = OverTheSeeds(TourHabit::Idle, Measure::LivesAtTheLastStep);
    EXPECT_GE(lives.front(), 1) << "an idle game ended before the last step";
    EXPECT_LE(lives.back(), 6) << "the tour no longer costs an idle player most of its lives";
}

TEST(TourPromise, TheWeavingPlayerReachesTheLastStepWithLivesLeft) {
    const std::vector<int> lives =
        OverTheSeeds(TourHabit::FiringWeaving, Measure::LivesAtTheLastStep);
    EXPECT_GE(lives.front(), 3) << "a weaving player was worn out before the last step";
    EXPECT_LE(Median(lives), 8) << "the fights before the last step no longer cost a life";
}

TEST(TourPromise, TheWeavingPlayerLosesTheLastLifeOnTheLastStepWithinMinutes) {
    const std::vector<int> tens =
        OverTheSeeds(TourHabit::FiringWeaving, Measure::TenSecondsOnTheLastStep);
    EXPECT_GE(Median(tens), 12) << "the last step ends a weaving game within two minutes";
    EXPECT_LE(Median(tens), 42) << "a weaving player outlasts the last step for seven minutes";
}

}  // namespace
