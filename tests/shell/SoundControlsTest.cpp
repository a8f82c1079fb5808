// The sound keys in play: - and + step the volume of everything the device
// plays, once a press however long it is held; M silences and brings it back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "Simulation.h"
#include "game/Assets.h"
#include "platform/Host.h"
#include "platform/Input.h"
#include "platform/Sound.h"
#include "shell/PlayerSettings.h"

namespace {

using platform::DIK_EQUALS;
using platform::DIK_M;
using platform::DIK_MINUS;

class SoundControlsTest : public testing::Test {
protected:
    void SetUp() override {
        platform::host::ResetHeadless();
        playerSettings.Start(nullptr, LaunchOptions{}, false, notes);
        ASSERT_TRUE(simulation.Start());
        Frames(2, {});
        // A steady tone instead of the music, so levels compare exactly.
        titleMusic.buffer->SetVolume(platform::DSBVOLUME_MIN);
        PlayTone();
    }
    void TearDown() override { tone->Release(); }

    void PlayTone() {
        const platform::WaveFormat format{platform::WaveFormatPcm, 1, 44100, 88200, 2, 16};
        platform::BufferDesc desc;
        desc.bufferBytes = 4410 * 2;
        desc.format = &format;
        platform::SoundDevice* device = nullptr;
        ASSERT_EQ(platform::CreateSoundDevice(&device), platform::Ok);
        ASSERT_EQ(device->CreateSoundBuffer(desc, &tone), platform::Ok);
        device->Release();
        void* samples = nullptr;
        uint32_t bytes = 0;
        ASSERT_EQ(
            tone->Lock(0, 0, &samples, &bytes, nullptr, nullptr, platform::DSBLOCK_ENTIREBUFFER),
            platform::Ok);
        std::fill_n(static_cast<int16_t*>(samples), bytes / 2, int16_t{8000});
        tone->Unlock(samples, bytes, nullptr, 0);
        tone->Play(0, 0, platform::DSBPLAY_LOOPING);
    }

    void Frames(int count, const std::vector<uint8_t>& keys) {
        for (int i = 0; i < count; ++i) ASSERT_TRUE(simulation.RunFrame(keys));
    }
    void Press(uint8_t key, int frames = 1) {
        Frames(frames, {key});
        Frames(1, {});
    }
    // The loudness of the tone over the next 80 frames.
    double Level() {
        simulation.ClearAudio();
        Frames(80, {});
        double sum = 0;
        for (int16_t sample : simulation.Audio()) sum += double(sample) * sample;
        return std::sqrt(sum / double(simulation.Audio().size()));
    }

    std::ostringstream notes;
    Simulation simulation;
    platform::SoundBuffer* tone = nullptr;
};

TEST_F(SoundControlsTest, MinusAndPlusStepTheVolumeOncePerPress) {
    const double full = Level();
    EXPECT_NEAR(full, 8000.0, 1.0);
    for (int i = 0; i < 5; ++i) Press(DIK_MINUS);
    EXPECT_EQ(playerSettings.Current().volume, 50);
    EXPECT_NEAR(Level() / full, 0.25, 0.001);  // half the volume: a quarter of the level

    Press(DIK_EQUALS, 30);  // held for most of a second: one step
    EXPECT_EQ(playerSettings.Current().volume, 60);
    for (int i = 0; i < 8; ++i) Press(DIK_EQUALS);
    EXPECT_EQ(playerSettings.Current().volume, 100);
    EXPECT_NEAR(Level() / full, 1.0, 0.001);
    for (int i = 0; i < 12; ++i) Press(DIK_MINUS);
    EXPECT_EQ(playerSettings.Current().volume, 0);
    EXPECT_LT(Level(), 0.5);
}

TEST_F(SoundControlsTest, MSilencesEverythingAndBringsTheVolumeBack) {
    Press(DIK_MINUS);
    const double ninety = Level();
    EXPECT_NEAR(ninety / 8000.0, 0.81, 0.001);
    Press(DIK_M, 10);
    EXPECT_LT(Level(), 0.5);
    EXPECT_EQ(playerSettings.Current().volume, 90);  // muting is not a volume
    Press(DIK_M);
    EXPECT_NEAR(Level() / ninety, 1.0, 0.001);
}

}  // namespace
