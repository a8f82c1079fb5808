// A clean game world for the game-flow tests: every global object back in its
// start state, a private working folder for the level file, and sound records
// that count their plays instead of sounding.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/LevelRecord.h"
#include "platform/Sound.h"

// Stands in for a loaded sound: counts the plays, is never busy.
class PlayCounter : public platform::SoundBuffer {
public:
    int plays = 0;
    uint32_t flagsSeen = 0;  // every play's flags, or-ed together
    platform::Result SetFormat(const platform::WaveFormat&) override { return platform::Ok; }
    platform::Result Play(uint32_t, uint32_t, uint32_t flags) override {
        plays += 1;
        flagsSeen |= flags;
        return platform::Ok;
    }
    platform::Result Stop() override { return platform::Ok; }
    platform::Result GetCurrentPosition(uint32_t* play, uint32_t* write) override;
    platform::Result Lock(uint32_t, uint32_t, void**, uint32_t*, void**, uint32_t*,
                          uint32_t) override {
        return platform::ErrUnsupported;
    }
    platform::Result Unlock(void*, uint32_t, void*, uint32_t) override { return platform::Ok; }
    platform::Result SetVolume(int32_t) override { return platform::Ok; }
    platform::Result SetPan(int32_t) override { return platform::Ok; }
    platform::Result SetFrequency(uint32_t) override { return platform::Ok; }
    platform::Result GetCaps(platform::BufferCaps*) override { return platform::Ok; }
    bool IsPlaying() const override { return false; }
    uint32_t Release() override { return 1; }
};

LevelRecord NormalStep();
LevelRecord TextStep(int32_t text);

// Writes a level file of these steps.
void WriteLevelFile(const std::string& fileName, const std::vector<LevelRecord>& steps);

class GameWorld : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the steps as "demolevel.qnl" in the working folder and loads them.
    void UseSteps(const std::vector<LevelRecord>& steps);
    int Plays(int soundRecord) const { return counters[soundRecord].plays; }
    // The game plays its effects once, never looping: no flags at all.
    void ExpectNoPlayFlags() const {
        for (int i = 0; i < 20; ++i) EXPECT_EQ(counters[i].flagsSeen, 0u) << "sound record " << i;
    }
    // An enemy that stays where it is put: it stands still.
    static void PlaceStill(int slot, int type, double x, double y);
    static int ActiveEnemies();
    static int ActiveExplosions();

    PlayCounter counters[20];
    std::filesystem::path folder;
    std::filesystem::path previousFolder;
};
