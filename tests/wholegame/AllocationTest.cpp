// Steady play allocates nothing: the busiest fight of the demo, played for a
// thousand frames after the first ones, counts every operator new the frames
// make. The binary replaces the global operator new, so it is a test of its own.
// The game runs muted, without a sound device: a sound that starts while it
// still sounds plays on a duplicate buffer, which the platform makes anew
// each time (a few a hit, not a frame's work).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <sstream>
#include <vector>

#include "Simulation.h"
#include "core/ShellState.h"
#include "game/GameState.h"
#include "platform/Clock.h"
#include "platform/Host.h"
#include "platform/Input.h"
#include "shell/AllObjects.h"
#include "shell/PlayerSettings.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* Allocate(std::size_t size) {
    if (counting) ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

void* operator new(std::size_t size) {
    if (void* memory = Allocate(size)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

// Fire and sweep up and down, as the whole-game tests play.
std::vector<uint8_t> FightKeys(int frame) {
    return {platform::DIK_LCONTROL, (frame / 40) % 2 == 0 ? platform::DIK_UP : platform::DIK_DOWN};
}

TEST(Allocations, TheBusiestFightAllocatesNothingAfterItsFirstFrames) {
    constexpr int FirstFrames = 200;
    constexpr int CountedFrames = 1000;
    platform::host::ResetHeadless();
    Simulation simulation;
    LaunchOptions mute;
    mute.mute = true;
    std::ostringstream notes;
    playerSettings.Start(nullptr, mute, false, notes);
    ASSERT_TRUE(simulation.Start());
    ASSERT_TRUE(simulation.RunFrame({platform::DIK_SPACE}));
    ASSERT_EQ(shellState.showTitle, 0);
    gameState.scriptIndex = BusiestFightRecord();
    gameState.scriptTickTime = platform::TimeGetTime();

    long counted = 0;
    int mostEnemies = 0, mostEmitters = 0;
    for (int frame = 0; frame < FirstFrames + CountedFrames; ++frame) {
        // The ship may be shot down (its burst is part of the load), but the
        // game goes on.
        zuduzov.lives = 3;
        const std::vector<uint8_t> keys = FightKeys(frame);
        allocations = 0;
        counting = frame >= FirstFrames;
        const bool running = simulation.RunFrame(keys);
        counting = false;
        ASSERT_TRUE(running);
        ASSERT_EQ(shellState.showTitle, 0);
        if (allocations > 0) ADD_FAILURE() << allocations << " allocations in frame " << frame;
        counted += allocations;
        simulation.ClearAudio();
        const FrameState state = simulation.State();
        mostEnemies = std::max(mostEnemies, state.enemies);
        mostEmitters = std::max(mostEmitters, state.emitters);
        if (counted > 20) break;  // one fault, not a thousand lines of it
    }
    EXPECT_EQ(counted, 0);
    // The frames were busy ones.
    EXPECT_GE(mostEnemies, 5);
    EXPECT_GE(mostEmitters, 2 + 5);  // the two exhausts and the fight's own
}

}  // namespace
