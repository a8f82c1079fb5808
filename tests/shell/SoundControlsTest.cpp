// The player's sound keys, heard through the mixer's master volume.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Host.h"
#include "platform/Sound.h"
#include "shell/PlayerSettings.h"
#include "shell/SoundControls.h"

namespace {

class SoundControlsTest : public testing::Test {
protected:
    void SetUp() override {
        platform::host::ResetHeadless();
        playerSettings.Start(nullptr, LaunchOptions{}, false, notes);
        ASSERT_EQ(platform::CreateSoundDevice(&device), platform::Ok);
        platform::BufferDesc primaryDesc;
        primaryDesc.flags = platform::DSBCAPS_PRIMARYBUFFER;
        ASSERT_EQ(device->CreateSoundBuffer(primaryDesc, &primary), platform::Ok);
        platform::WaveFormat format;
        format.formatTag = platform::WaveFormatPcm;
        format.channels = 1;
        format.samplesPerSec = 44100;
        format.blockAlign = 2;
        format.avgBytesPerSec = 88200;
        format.bitsPerSample = 16;
        ASSERT_EQ(primary->SetFormat(format), platform::Ok);
        // A steady level, looping, to be heard at the master volume.
        platform::BufferDesc desc;
        desc.bufferBytes = 200;
        desc.format = &format;
        ASSERT_EQ(device->CreateSoundBuffer(desc, &steady), platform::Ok);
        void* part = nullptr;
        uint32_t size = 0;
        ASSERT_EQ(steady->Lock(0, 0, &part, &size, nullptr, nullptr, platform::DSBLOCK_ENTIREBUFFER),
                  platform::Ok);
        const std::vector<int16_t> samples(100, 16000);
        std::memcpy(part, samples.data(), size);
        steady->Unlock(part, size, nullptr, 0);
        steady->Play(0, 0, platform::DSBPLAY_LOOPING);
    }
    void TearDown() override {
        soundControls.HandleKeys(KeyState{});
        if (soundControls.Muted()) {
            KeyState mute{};
            mute.mute = 1;
            soundControls.HandleKeys(mute);
            soundControls.HandleKeys(KeyState{});
        }
        steady->Release();
        primary->Release();
        device->Release();
        playerSettings.Start(nullptr, LaunchOptions{}, false, notes);
    }
    // Presses and releases one key, then hears a sample.
    int Press(uint8_t KeyState::*key) {
        KeyState keys{};
        keys.*key = 1;
        soundControls.HandleKeys(keys);
        soundControls.HandleKeys(KeyState{});
        std::vector<int16_t> out;
        platform::MixFrames(4, &out);
        return out.back();
    }

    std::ostringstream notes;
    platform::SoundDevice* device = nullptr;
    platform::SoundBuffer* primary = nullptr;
    platform::SoundBuffer* steady = nullptr;
};

TEST_F(SoundControlsTest, MinusAndPlusMoveTheVolumeATenthAndMuteSilences) {
    const int start = playerSettings.Current().volume;
    const int lower = Press(&KeyState::volumeDown);
    EXPECT_EQ(playerSettings.Current().volume, start - SoundControls::VolumeStep);
    const int lowest = Press(&KeyState::volumeDown);
    EXPECT_EQ(playerSettings.Current().volume, start - 2 * SoundControls::VolumeStep);
    EXPECT_LT(lowest, lower);
    EXPECT_GT(lowest, 0);
    EXPECT_EQ(Press(&KeyState::volumeUp), lower);
    EXPECT_EQ(playerSettings.Current().volume, start - SoundControls::VolumeStep);

    EXPECT_EQ(Press(&KeyState::mute), 0);
    EXPECT_TRUE(soundControls.Muted());
    EXPECT_EQ(playerSettings.Current().volume, start - SoundControls::VolumeStep);
    EXPECT_EQ(Press(&KeyState::mute), lower);
    EXPECT_FALSE(soundControls.Muted());
}

// Held over several reads, a key acts once.
TEST_F(SoundControlsTest, AHeldKeyActsOnce) {
    const int start = playerSettings.Current().volume;
    KeyState keys{};
    keys.volumeDown = 1;
    for (int read = 0; read < 5; ++read) soundControls.HandleKeys(keys);
    EXPECT_EQ(playerSettings.Current().volume, start - SoundControls::VolumeStep);
}

}  // namespace
