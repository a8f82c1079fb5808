#include "GameWorld.h"
#include "game/GameState.h"
#include "objects/PlayScreen.h"
#include "shell/Assets.h"
#include "shell/GlobalObjects.h"

namespace {

using PlayScreenTest = GameWorld;

TEST_F(PlayScreenTest, TextSoundPlaysOncePerText) {
    UseSteps({TextStep(8), TextStep(8), TextStep(9)});
    DrawPlayScreen();
    DrawPlayScreen();
    EXPECT_EQ(Plays(SoundText), 1);
    EXPECT_EQ(lastTextSound, 8);
    scriptIndex = 1;   // the same text goes on
    DrawPlayScreen();
    EXPECT_EQ(Plays(SoundText), 1);
    scriptIndex = 2;
    DrawPlayScreen();
    DrawPlayScreen();
    EXPECT_EQ(Plays(SoundText), 2);
}

}  // namespace
