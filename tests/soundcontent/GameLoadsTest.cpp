// Every generated sound loads through the game's own sound library, as
// start-up loads it.
#include <gtest/gtest.h>

#include <vector>

#include "core/SoundFiles.h"
#include "platform/Host.h"
#include "platform/Sound.h"
#include "sonorix.h"

TEST(GeneratedSounds, LoadThroughTheSoundLibrary) {
    platform::host::ResetHeadless();
    ASSERT_EQ(InitDirectSound(nullptr, 0, 0, 2, 44100, 8), SX_Ok);

    // The start sound is put in front of the effects table so that it goes through the same
    // checks.
    std::vector<const char*> effects = {StartSoundFile.path};
    for (const SoundFile& file : EffectFiles) effects.push_back(file.path);
    for (const char* name : effects) {
        SoundStruct sound;
        InitSoundStruct(&sound, nullptr, SoundKindStatic);
        // EXPECT rather than ASSERT keeps the loop going, so one bad file does not hide failures
        // in the rest.
        EXPECT_EQ(LoadDirectSound(name, &sound, platform::DSBCAPS_CTRLVOLUME), SX_Ok) << name;
        EXPECT_EQ(sound.format.channels, 1) << name;
        EXPECT_EQ(PlayDirectSound(&sound, 0), SX_Ok) << name;
    }
    for (const char* name : {TitleMusicFile, GameMusicFile}) {
        StreamStruct stream;
        // Here the sound argument is null and the stream is set up, the reverse of the effects
        // loop.
        InitSoundStruct(nullptr, &stream, SoundKindStream);
        EXPECT_EQ(LoadDirectSoundStream(name, &stream, platform::DSBCAPS_CTRLVOLUME), SX_Ok)
            << name;
        EXPECT_EQ(stream.format.channels, 2) << name;
        // One second of 16-bit stereo: 44100 frames of 4 bytes, or 176400.
        EXPECT_EQ(stream.halfSize, 44100u * 4) << name;
    }
}
