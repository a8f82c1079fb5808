// The tour's promise, played by the runner's players of fixed habit over a few
// seeded runs (a clock start and a real machine's uneven pace each): the player
// who does nothing still reaches the last step, and the one who fires and
// weaves gets there having lost some lives but not most of them. The ranges
// are those measured over ten seeds (README, the difficulty curve).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "LateFrames.h"
#include "Simulation.h"
#include "TourPlayer.h"
#include "core/GlobalObjects.h"
#include "game/Level.h"
#include "platform/Host.h"

namespace {

constexpr uint32_t TourSeeds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr uint32_t FrameLimit = 40 * 60 * 10;  // ten minutes: far beyond the last step

constexpr int RunFailed = 100;

// The lives left when the last step comes, 0 when the game ends before it.
int PlayToTheLastStep(TourHabit habit, uint32_t seed) {
    platform::host::ResetHeadless();
    LateFrames lateFrames(seed);
    lateFrames.StartClock();
    Simulation simulation;
    if (!simulation.Start()) return RunFailed;
    TourPlayer player(habit);
    for (uint32_t frame = 0; frame < FrameLimit; ++frame) {
        const std::vector<uint8_t> keys = player.NextKeys(simulation.State().showTitle != 0);
        if (player.GameOver()) return 0;
        lateFrames.DelayNextFrame();
        if (!simulation.RunFrame(keys)) return 0;
        const FrameState state = simulation.State();
        if (state.showTitle == 0 && state.scriptIndex == level.recordCount - 1) return state.lives;
    }
    return RunFailed;
}

// Each run in a process of its own, all at once: the program starts once a
// process, as a real one does. The lives at the last step, least first.
std::vector<int> LivesOverTheSeeds(TourHabit habit) {
    std::vector<pid_t> runs;
    for (uint32_t seed : TourSeeds) {
        const pid_t child = fork();
        if (child == 0) _exit(PlayToTheLastStep(habit, seed));
        runs.push_back(child);
    }
    std::vector<int> lives;
    for (pid_t child : runs) {
        int status = 0;
        const bool ended = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status);
        lives.push_back(ended ? WEXITSTATUS(status) : RunFailed);
        EXPECT_NE(lives.back(), RunFailed) << "a run failed";
    }
    std::sort(lives.begin(), lives.end());
    return lives;
}

TEST(TourPromise, TheIdlePlayerReachesTheLastStep) {
    const std::vector<int> lives = LivesOverTheSeeds(TourHabit::Idle);
    EXPECT_GE(lives.front(), 1) << "an idle game ended before the last step";
    EXPECT_LE(lives.back(), 6) << "the tour no longer costs an idle player most of its lives";
}

TEST(TourPromise, TheWeavingPlayerLosesSomeLivesBeforeTheLastStep) {
    const std::vector<int> lives = LivesOverTheSeeds(TourHabit::FiringWeaving);
    EXPECT_GE(lives.front(), 2) << "a weaving player was worn out before the last step";
    const int median = lives[lives.size() / 2 - 1];
    EXPECT_GE(median, 4) << "the fights before the last step cost a weaving player too much";
    EXPECT_LE(median, 7) << "the fights before the last step no longer cost a weaving player";
}

}  // namespace
