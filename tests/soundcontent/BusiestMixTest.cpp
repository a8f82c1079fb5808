// The busiest moment the game can make, with the generated sounds, through the platform's own
// mixer: the game music, the hum, the laser every frame, every enemy's shot, rockets and hits,
// and a mega bomb's nine explosions at once, again and again, all at full volume.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/Host.h"
#include "platform/Sound.h"
#include "sonorix.h"

namespace {

struct LoadedSound {
    const char* name;
    SoundStruct sound;
};

TEST(BusiestMix, NoSampleReachesFullScale) {
    platform::host::ResetHeadless();
    ASSERT_EQ(InitDirectSound(nullptr, 0, 0, 2, 44100, 16), SX_Ok);
    LoadedSound loaded[] = {{"data\\spielmusik.qnw", {}},      {"data\\antrieb1.qnw", {}},
                            {"data\\laser.qnw", {}},           {"data\\jaegerschuss.qnw", {}},
                            {"data\\schrauberschuss.qnw", {}}, {"data\\rakete.qnw", {}},
                            {"data\\kamika.qnw", {}},          {"data\\beepkrass.qnw", {}},
                            {"data\\lightnng.qnw", {}},        {"data\\megabomb.qnw", {}}};
    for (LoadedSound& s : loaded) {
        InitSoundStruct(&s.sound, nullptr, SoundKindStatic);
        ASSERT_EQ(LoadDirectSound(s.name, &s.sound, platform::DSBCAPS_CTRLVOLUME), SX_Ok) << s.name;
    }
    SoundStruct& music = loaded[0].sound;
    SoundStruct& hum = loaded[1].sound;
    SoundStruct& explosion = loaded[8].sound;
    SoundStruct& megaBomb = loaded[9].sound;
    ASSERT_EQ(music.buffer->Play(0, 0, platform::DSBPLAY_LOOPING), platform::Ok);
    ASSERT_EQ(hum.buffer->Play(0, 0, platform::DSBPLAY_LOOPING), platform::Ok);

    constexpr int Frames = 600;        // 15 s of 25 ms frames
    constexpr int MegaBombEvery = 40;  // as often as a bomb's explosions can follow each other
    std::vector<int16_t> out;
    for (int frame = 0; frame < Frames; ++frame) {
        for (int shot = 2; shot <= 7; ++shot) PlayDirectSound(&loaded[shot].sound, 0);
        PlayDirectSound(&explosion, 0);
        if (frame % MegaBombEvery == 0) {
            for (int i = 0; i < 9; ++i) PlayDirectSound(&explosion, 0);
            PlayDirectSound(&megaBomb, 0);
        }
        platform::MixFrames(frame % 4 == 0 ? 1103 : 1102, &out);  // 44100 frames a second
    }
    ASSERT_FALSE(out.empty());
    const auto [lowest, highest] = std::minmax_element(out.begin(), out.end());
    EXPECT_LT(*highest, 32767);
    EXPECT_GT(*lowest, -32768);
    // It is a worst case: the sum went past full scale and was held just below it.
    EXPECT_GT(std::max(-static_cast<int>(*lowest), static_cast<int>(*highest)), 29000);

    for (LoadedSound& s : loaded) ReleaseDirectSound(&s.sound);
}

}  // namespace
