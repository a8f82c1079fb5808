/*
 * Gives a test a fresh world and takes it away again. SetUp enters a scratch folder, resets the
 * globals and ends by loading a one-step level. Levels travel through the disk: UseSteps encodes
 * the records, writes them to the current folder and has the level read them back, so the folder
 * must be entered first.
 */
#include "GameWorld.h"

#include <cstdio>

#include "core/Random.h"
#include "core/ShellState.h"
#include "effects/EffectPresets.h"
#include "game/Assets.h"
#include "game/GameState.h"
#include "game/LevelFile.h"
#include "platform/Host.h"
#include "shell/AllObjects.h"
#include "support/Scratch.h"

platform::Result PlayCounter::GetCurrentPosition(uint32_t* play, uint32_t* write) {
    if (play) *play = 0;
    if (write) *write = 0;
    return platform::Ok;
}

LevelRecord NormalStep() { return LevelRecord{}; }

LevelRecord TextStep(int32_t text) {
    LevelRecord step{};
    step.isTextStep = 1;
    step.text1Shown = 1;
    step.text1 = text;
    step.text1Size = 15;
    step.text1Y = 200;
    return step;
}

void WriteLevelFile(const std::string& fileName, const std::vector<LevelRecord>& steps) {
    const std::vector<uint8_t> bytes = EncodeLevelFile(steps);
    FILE* file = std::fopen(fileName.c_str(), "wb");
    // A failed ASSERT leaves only this function; the caller goes on with the failure recorded.
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

void GameWorld::SetUp() {
    platform::host::ResetHeadless();
    previousFolder = std::filesystem::current_path();
    folder = FreshScratchFolder(testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::current_path(folder);

    // The records point into the fixture's counters, so SoundRecordCount must not exceed that
    // array's 20 entries.
    for (int i = 0; i < SoundRecordCount; ++i) {
        sounds[i] = {};
        sounds[i].buffer = &counters[i];
        sounds[i].state = SoundStateLoaded;
    }

    // The program's start state, then a game under way with the exhaust
    // running as start-up leaves it and a known random state.
    ResetGlobals();
    // Has to follow ResetGlobals, which leaves these emitters inactive.
    for (ParticleSystem& exhaust : exhaustEmitters) exhaust.Init(&painter, ExhaustSettings);
    shellState.showTitle = 0;
    Reseed(1);
    zuduzov.Reset();
    UseSteps({NormalStep()});
}

void GameWorld::TearDown() {
    for (ParticleSystem& exhaust : exhaustEmitters) exhaust.Reset();
    // Drops the pointers into counters before the fixture is destroyed.
    for (int i = 0; i < SoundRecordCount; ++i) sounds[i] = {};
    // Some platforms refuse to delete the current folder, so step out first.
    std::filesystem::current_path(previousFolder);
    std::filesystem::remove_all(folder);
}

void GameWorld::UseSteps(const std::vector<LevelRecord>& steps) {
    WriteLevelFile("demolevel.qnl", steps);
    ASSERT_TRUE(level.LoadLevel());
}

void GameWorld::PlaceStill(int slot, int type, double x, double y) {
    // Frees the slot, so a test can move its enemy by placing it again.
    enemies[slot].Kill();
    ASSERT_TRUE(enemies[slot].Init(x, y, 0.0, 0.0, type, MoveModeStill, false, 0));
}

int GameWorld::ActiveEnemies() {
    int count = 0;
    // Slot 0 is not counted, unlike in ActiveExplosions.
    for (int i = 1; i < EnemyCount; ++i) count += enemies[i].inactive ? 0 : 1;
    return count;
}

int GameWorld::ActiveExplosions() {
    int count = 0;
    for (const ExplosionSlot& slot : explosionTable.slots) count += slot.active ? 1 : 0;
    return count;
}
