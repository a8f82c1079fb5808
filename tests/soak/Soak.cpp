// The soak: a seeded random player plays on the headless host for a long
// time in virtual time, starting and ending many games. It fails when the
// game stops on its own or when the heap in use after a game grows beyond
// what it was after the first games.
//
// With --last-step the player starts one game, holds T (no damage, on to the
// endless last step) and never ends it; the soak then fails when the enemy
// slots in use are not bounded or the heap in use keeps growing.
//
//   soak [--frames N] [--seed S] [--last-step]   (144000 frames: one hour at 25 ms a frame)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "RandomPlayer.h"
#include "Simulation.h"
#include "platform/Input.h"
#include "shell/AllObjects.h"

#if defined(__SANITIZE_ADDRESS__)
#define QN_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QN_SOAK_ASAN 1
#endif
#endif

#ifdef QN_SOAK_ASAN
// The sanitizer's allocator counts the heap; gcc ships no header for it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

// Games before the heap is taken as settled: the first ones load what stays.
constexpr int WarmUpGames = 3;
// Room for the heap to move between games without counting as growth.
constexpr size_t SlackBytes = 4u << 20;

size_t HeapInUse() {
#ifdef QN_SOAK_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

double Megabytes(size_t bytes) { return double(bytes) / (1 << 20); }

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Enemies come and go on the last step; the table has 79 slots. A slot that
// is never freed again fills it within minutes (scrap or divers that stay).
constexpr int MostEnemySlotsInUse = 35;
// Frames of the last step before the heap is taken as settled.
constexpr uint32_t LastStepWarmUpFrames = 4000;

int SoakTheLastStep(Simulation& simulation, RandomPlayer& player, uint32_t frames) {
    const auto started = std::chrono::steady_clock::now();
    uint32_t onLastStep = 0;
    int mostInUse = 0;
    uint64_t inUseSum = 0;
    size_t heapSettled = 0;
    size_t heapHighest = 0;
    for (uint32_t frame = 0; frame < frames; ++frame) {
        const bool onTitle = simulation.State().showTitle != 0;
        if (onTitle && frame > 0 && onLastStep > 0) {
            std::fprintf(stderr, "soak: the endless game ended after frame %u\n", frame);
            return 1;
        }
        std::vector<uint8_t> keys = player.NextKeys(onTitle);
        std::erase(keys, platform::DIK_E);
        if (!onTitle) keys.push_back(platform::DIK_T);
        if (!simulation.RunFrame(keys)) {
            std::fprintf(stderr, "soak: the program ended by itself after frame %u\n", frame);
            return 1;
        }
        simulation.ClearAudio();
        const FrameState state = simulation.State();
        if (state.showTitle != 0 || state.scriptIndex < level.recordCount - 1) continue;
        ++onLastStep;
        mostInUse = std::max(mostInUse, state.enemies);
        inUseSum += uint32_t(state.enemies);
        if (onLastStep == LastStepWarmUpFrames) heapSettled = HeapInUse();
        if (onLastStep > LastStepWarmUpFrames) heapHighest = std::max(heapHighest, HeapInUse());
    }
    std::printf("soak: %u frames, %u of them (%.1f min) on the last step, %.1f s\n", frames,
                onLastStep, onLastStep * 0.025 / 60, Seconds(started));
    if (onLastStep <= LastStepWarmUpFrames) {
        std::fprintf(stderr, "soak: too little of the last step to tell\n");
        return 1;
    }
    std::printf("soak: enemy slots in use on the last step: %.1f on average, %d at most\n",
                double(inUseSum) / onLastStep, mostInUse);
    std::printf("soak: heap in use %.2f MB when settled, %.2f MB at most later\n",
                Megabytes(heapSettled), Megabytes(heapHighest));
    if (mostInUse > MostEnemySlotsInUse) {
        std::fprintf(stderr, "soak: %d enemy slots in use at once (at most %d expected)\n",
                     mostInUse, MostEnemySlotsInUse);
        return 1;
    }
    if (heapHighest > heapSettled + SlackBytes) {
        std::fprintf(stderr, "soak: the heap grew from %.2f MB to %.2f MB\n",
                     Megabytes(heapSettled), Megabytes(heapHighest));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Simulation::UseHeadlessHost();
    uint32_t frames = 144000;
    uint32_t seed = 1;
    bool lastStep = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--last-step") == 0) lastStep = true;
        if (i + 1 >= argc) continue;
        if (std::strcmp(argv[i], "--frames") == 0)
            frames = uint32_t(std::strtoul(argv[i + 1], nullptr, 10));
        if (std::strcmp(argv[i], "--seed") == 0)
            seed = uint32_t(std::strtoul(argv[i + 1], nullptr, 10));
    }

    const auto started = std::chrono::steady_clock::now();
    Simulation simulation;
    if (!simulation.Start()) {
        std::fprintf(stderr, "soak: the game did not start\n");
        return 1;
    }
    RandomPlayer player(seed);
    if (lastStep) return SoakTheLastStep(simulation, player, frames);
    const size_t heapAtStart = HeapInUse();
    size_t heapSettled = 0;
    size_t heapHighest = 0;
    int gamesStarted = 0;
    int gamesEnded = 0;
    bool onTitle = simulation.State().showTitle != 0;
    for (uint32_t frame = 0; frame < frames; ++frame) {
        if (!simulation.RunFrame(player.NextKeys(onTitle))) {
            std::fprintf(stderr, "soak: the program ended by itself after frame %u\n", frame);
            return 1;
        }
        // The runner keeps every sample it mixes; the soak has no use for them.
        simulation.ClearAudio();
        const bool nowOnTitle = simulation.State().showTitle != 0;
        if (onTitle && !nowOnTitle) ++gamesStarted;
        if (!onTitle && nowOnTitle) {
            ++gamesEnded;
            // Back on the title: the game's memory should be what it was after any other game.
            const size_t heap = HeapInUse();
            if (gamesEnded == WarmUpGames) heapSettled = heap;
            if (gamesEnded > WarmUpGames && heap > heapHighest) heapHighest = heap;
        }
        onTitle = nowOnTitle;
    }
    const size_t heapAtEnd = HeapInUse();
    const double seconds = Seconds(started);

    std::printf("soak: %u frames (%.1f min of play), %d games started, %d ended, %.1f s\n", frames,
                frames * 0.025 / 60, gamesStarted, gamesEnded, seconds);
    std::printf(
        "soak: heap in use %.2f MB after start-up, %.2f MB after game %d, "
        "%.2f MB at most after later games, %.2f MB at the end\n",
        Megabytes(heapAtStart), Megabytes(heapSettled), WarmUpGames, Megabytes(heapHighest),
        Megabytes(heapAtEnd));
    if (gamesEnded <= WarmUpGames + 1) {
        std::fprintf(stderr, "soak: too few games to tell (%d ended)\n", gamesEnded);
        return 1;
    }
    if (heapHighest > heapSettled + SlackBytes + heapSettled / 4) {
        std::fprintf(stderr, "soak: the heap grew from %.2f MB to %.2f MB\n",
                     Megabytes(heapSettled), Megabytes(heapHighest));
        return 1;
    }
    return 0;
}
