// The tour's promise, played by the runner's players of fixed habit over a few
// seeded runs (a clock start and the pace of a machine the game has to itself
// each): the player who does nothing loses its last life about when the last
// step comes, the one who fires and weaves gets there with a third to two
// thirds of its lives and loses the last one there within a few minutes. The
// ranges hold the medians of these twenty seeds and of eighty (README, the
// difficulty curve); a game over before the last step counts 0 there.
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

constexpr uint32_t TourSeeds[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                  11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
constexpr uint32_t FramesASecond = 40;
constexpr uint32_t FrameLimit = FramesASecond * 60 * 20;  // far beyond any game here
constexpr int RunFailed = -1;

enum class Measure {
    LivesAtTheLastStep,    // 0 when the game ends before it
    SecondsOnTheLastStep,  // of play from the last step to the game's end
    SecondsToTheGamesEnd,  // of play from the game's first frame
};

int Play(TourHabit habit, uint32_t seed, Measure measure) {
    platform::host::ResetHeadless();
    LateFrames lateFrames(seed, MachinePace::Quiet);
    lateFrames.StartClock();
    Simulation simulation;
    if (!simulation.Start()) return RunFailed;
    TourPlayer player(habit);
    uint32_t firstGameFrame = 0;
    uint32_t lastStepFrame = 0;
    for (uint32_t frame = 0; frame < FrameLimit; ++frame) {
        const std::vector<uint8_t> keys = player.NextKeys(simulation.State().showTitle != 0);
        const bool over = player.GameOver();
        if (!over) lateFrames.DelayNextFrame();
        if (over || !simulation.RunFrame(keys)) {
            if (measure == Measure::SecondsToTheGamesEnd)
                return static_cast<int>((frame - firstGameFrame) / FramesASecond);
            if (measure == Measure::LivesAtTheLastStep || lastStepFrame == 0) return 0;
            return static_cast<int>((frame - lastStepFrame) / FramesASecond);
        }
        const FrameState state = simulation.State();
        if (firstGameFrame == 0 && state.showTitle == 0) firstGameFrame = frame;
        if (lastStepFrame == 0 && state.showTitle == 0 &&
            state.scriptIndex == level.recordCount - 1) {
            if (measure == Measure::LivesAtTheLastStep) return state.lives;
            lastStepFrame = frame;
        }
    }
    // Still playing at the limit: as long as it has played the last step.
    if (measure != Measure::SecondsOnTheLastStep || lastStepFrame == 0) return RunFailed;
    return static_cast<int>((FrameLimit - lastStepFrame) / FramesASecond);
}

// Each run in a process of its own, all at once: the program starts once a
// process, as a real one does. Each writes its measure into a pipe of its
// own. The measures of the runs, least first.
std::vector<int> OverTheSeeds(TourHabit habit, Measure measure) {
    struct Run {
        pid_t child;
        int from;
    };
    std::vector<Run> runs;
    for (uint32_t seed : TourSeeds) {
        int ends[2];
        if (pipe(ends) != 0) break;
        const pid_t child = fork();
        if (child == 0) {
            close(ends[0]);
            const int measured = Play(habit, seed, measure);
            _exit(write(ends[1], &measured, sizeof measured) == sizeof measured ? 0 : 1);
        }
        close(ends[1]);
        runs.push_back({child, ends[0]});
    }
    std::vector<int> measured;
    for (const Run& run : runs) {
        int value = RunFailed;
        if (read(run.from, &value, sizeof value) != sizeof value) value = RunFailed;
        close(run.from);
        int status = 0;
        const bool ended = run.child > 0 && waitpid(run.child, &status, 0) == run.child &&
                           WIFEXITED(status) && WEXITSTATUS(status) == 0;
        measured.push_back(ended ? value : RunFailed);
        EXPECT_NE(measured.back(), RunFailed) << "a run failed";
    }
    EXPECT_EQ(measured.size(), std::size(TourSeeds)) << "a run did not start";
    std::sort(measured.begin(), measured.end());
    return measured;
}

int Median(const std::vector<int>& sorted) { return sorted[sorted.size() / 2 - 1]; }

TEST(TourPromise, TheIdlePlayersGameEndsAboutTheLastStep) {
    const std::vector<int> seconds = OverTheSeeds(TourHabit::Idle, Measure::SecondsToTheGamesEnd);
    EXPECT_GE(Median(seconds), 345) << "an idle game ends long before the last step";
    EXPECT_LE(Median(seconds), 380) << "an idle player outlasts the last step";
}

TEST(TourPromise, TheWeavingPlayerReachesTheLastStepWithAThirdToTwoThirdsOfItsLives) {
    const std::vector<int> lives =
        OverTheSeeds(TourHabit::FiringWeaving, Measure::LivesAtTheLastStep);
    EXPECT_GE(Median(lives), 3) << "the fights before the last step wear a weaving player out";
    EXPECT_LE(Median(lives), 6) << "the fights before the last step cost a weaving player little";
}

TEST(TourPromise, TheWeavingPlayerLosesTheLastLifeOnTheLastStepWithinMinutes) {
    const std::vector<int> seconds =
        OverTheSeeds(TourHabit::FiringWeaving, Measure::SecondsOnTheLastStep);
    EXPECT_GE(Median(seconds), 60) << "the last step ends a weaving game within a minute";
    EXPECT_LE(Median(seconds), 420) << "a weaving player outlasts the last step for seven minutes";
}

}  // namespace
