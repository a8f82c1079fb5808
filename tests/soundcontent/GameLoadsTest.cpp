// Every generated sound loads through the game's own sound library, as
// start-up loads it.
#include <gtest/gtest.h>

#include "platform/Host.h"
#include "platform/Sound.h"
#include "sonorix.h"

TEST(GeneratedSounds, LoadThroughTheSoundLibrary) {
    platform::host::ResetHeadless();
    ASSERT_EQ(InitDirectSound(nullptr, 0, 0, 2, 44100, 8), SX_Ok);

    const char* effects[] = {"data\\laser.qnw",        "data\\lazerzap.qnw",     "data\\lightnng.qnw",
                             "data\\kamika.qnw",       "data\\beepkrass.qnw",    "data\\jaegerschuss.qnw",
                             "data\\schrauberschuss.qnw", "data\\rakete.qnw",    "data\\megabomb.qnw",
                             "data\\startsound2.qnw",  "data\\antrieb1.qnw",     "data\\text.qnw"};
    for (const char* name : effects) {
        SoundStruct sound;
        InitSoundStruct(&sound, nullptr, SoundKindStatic);
        EXPECT_EQ(LoadDirectSound(name, &sound, platform::DSBCAPS_CTRLVOLUME), SX_Ok) << name;
        EXPECT_EQ(sound.format.channels, 1) << name;
        EXPECT_EQ(PlayDirectSound(&sound, 0), SX_Ok) << name;
    }
    for (const char* name : {"data\\menuemusik.qnw", "data\\spielmusik.qnw"}) {
        StreamStruct stream;
        InitSoundStruct(nullptr, &stream, SoundKindStream);
        EXPECT_EQ(LoadDirectSoundStream(name, &stream, platform::DSBCAPS_CTRLVOLUME), SX_Ok) << name;
        EXPECT_EQ(stream.format.channels, 2) << name;
        EXPECT_EQ(stream.halfSize, 44100u * 4) << name;
    }
}
