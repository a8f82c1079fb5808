// A game whose window goes to the background stands still and carries on
// where it was; the title and a game with the pause turned off go on. The
// player's pause (Pause, F1) goes on exactly as if the game had never stopped.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "Simulation.h"
#include "core/ShellState.h"
#include "game/Assets.h"
#include "game/GameState.h"
#include "platform/Clock.h"
#include "platform/Host.h"
#include "platform/Input.h"
#include "shell/AllObjects.h"
#include "shell/FrameLog.h"
#include "shell/PlayerSettings.h"
#include "support/Scratch.h"

namespace {

using platform::DIK_F1;
using platform::DIK_LCONTROL;
using platform::DIK_PAUSE;
using platform::DIK_SPACE;
using platform::DIK_UP;

constexpr int FramesAway = 400;  // ten seconds

template <typename T>
std::string Bytes(const T& object) {
    return std::string(reinterpret_cast<const char*>(&object), sizeof object);
}

// Everything that moves in a game, byte for byte.
std::string GameSnapshot() {
    return Bytes(enemies) + Bytes(zuduzov) + Bytes(shotTable) + Bytes(explosionTable) +
           Bytes(powerUps) + Bytes(gameState.scriptIndex) + Bytes(starfield) +
           Bytes(gameState.waveCounter);
}

uint32_t SinceTextAdvance() { return platform::TimeGetTime() - gameState.textAdvanceTime; }

uint32_t MusicPosition() {
    uint32_t position = 0;
    gameMusic.buffer->GetCurrentPosition(&position, nullptr);
    return position;
}

class FocusPause : public testing::Test {
protected:
    void SetUp() override {
        platform::host::ResetHeadless();
        ASSERT_TRUE(simulation.Start());
    }
    void TearDown() override { playerSettings.Start(nullptr, LaunchOptions{}, false, notes); }

    // A game through its first texts into the first fight, firing and steering.
    void PlayIntoAFight() {
        for (int frame = 0; frame < 600; ++frame) {
            std::vector<uint8_t> keys;
            if (frame % 50 == 40 && frame < 420) keys.push_back(DIK_SPACE);
            if (frame >= 450) keys.push_back(DIK_LCONTROL);
            if (frame >= 450 && frame % 120 < 40) keys.push_back(DIK_UP);
            ASSERT_TRUE(simulation.RunFrame(keys));
        }
        ASSERT_EQ(shellState.showTitle, 0);
        ASSERT_GT(simulation.State().enemies, 0);
    }

    // Frames until the script moves on one step, keys as in the fight.
    int FramesToTheNextStep() {
        const int before = gameState.scriptIndex;
        for (int frame = 1; frame <= 100; ++frame) {
            simulation.RunFrame({DIK_LCONTROL});
            if (gameState.scriptIndex != before) return frame;
        }
        return -1;
    }

    Simulation simulation;
    std::ostringstream notes;
};

TEST_F(FocusPause, AGameStandsStillWhileAwayAndGoesOnWhereItWas) {
    PlayIntoAFight();
    const std::string before = GameSnapshot();
    const FrameState stateBefore = simulation.State();
    const uint32_t musicBefore = MusicPosition();
    const uint32_t sinceText = SinceTextAdvance();

    platform::host::SetForeground(false);
    ASSERT_TRUE(simulation.RunFrame({DIK_LCONTROL}));
    // The music fades out over the first 5 ms: 221 frames of 4 bytes play on.
    const uint32_t musicFaded = MusicPosition();
    EXPECT_LE(musicFaded - musicBefore, 221u * 4);
    simulation.ClearAudio();
    for (int frame = 1; frame < FramesAway; ++frame)
        ASSERT_TRUE(simulation.RunFrame({DIK_LCONTROL}));
    EXPECT_EQ(simulation.Audio(), std::vector<int16_t>(simulation.Audio().size(), 0));
    EXPECT_GT(simulation.Audio().size(),
              44100u * 2 * 9);  // the device played ten seconds of silence
    EXPECT_EQ(MusicPosition(), musicFaded);
    platform::host::SetForeground(true);

    EXPECT_TRUE(GameSnapshot() == before);
    const FrameState stateAfter = simulation.State();
    EXPECT_EQ(stateAfter.frame, stateBefore.frame + FramesAway);
    EXPECT_EQ(stateAfter.scriptIndex, stateBefore.scriptIndex);
    EXPECT_EQ(stateAfter.score, stateBefore.score);
    EXPECT_EQ(stateAfter.energy, stateBefore.energy);
    simulation.ClearAudio();
    simulation.RunFrame({DIK_LCONTROL});
    EXPECT_NE(simulation.Audio(),
              std::vector<int16_t>(simulation.Audio().size(), 0));  // the music is back
    EXPECT_TRUE(GameSnapshot() != before);                          // the game moves
    EXPECT_EQ(SinceTextAdvance(), sinceText + 25);  // and the ten seconds away do not count
}

TEST_F(FocusPause, TheScriptKeepsItsPaceAcrossThePause) {
    PlayIntoAFight();
    const uint32_t sinceTick = platform::TimeGetTime() - gameState.scriptTickTime;
    platform::host::SetForeground(false);
    for (int frame = 0; frame < FramesAway; ++frame) simulation.RunFrame({});
    platform::host::SetForeground(true);
    const int afterPause = FramesToTheNextStep();
    // The same game without the pause: the step comes after as many frames.
    const int frames = static_cast<int>((2000 - sinceTick) / 25);
    EXPECT_GE(afterPause, frames);
    EXPECT_LE(afterPause, frames + 2);
    EXPECT_GT(afterPause, 1);  // not at once, as a clock that ran on would have it
}

TEST_F(FocusPause, TheTitleAndAGameWithThePauseOffGoOn) {
    platform::host::SetForeground(false);
    const std::string stars = Bytes(starfield);
    simulation.RunFrame({});
    EXPECT_TRUE(Bytes(starfield) != stars);  // the title moves in the background
    platform::host::SetForeground(true);

    LaunchOptions noPause;
    noPause.pauseOnFocusLoss = false;
    playerSettings.Start(nullptr, noPause, false, notes);
    PlayIntoAFight();
    platform::host::SetForeground(false);
    const std::string before = GameSnapshot();
    for (int frame = 0; frame < 10; ++frame) simulation.RunFrame({});
    EXPECT_TRUE(GameSnapshot() != before);
}

// The keys of game frame `frame`: through the texts into a fight, firing and steering.
std::vector<uint8_t> FightKeys(int frame) {
    std::vector<uint8_t> keys;
    if (frame % 50 == 40 && frame < 420) keys.push_back(DIK_SPACE);
    if (frame >= 450) keys.push_back(DIK_LCONTROL);
    if (frame >= 450 && frame % 120 < 40) keys.push_back(DIK_UP);
    return keys;
}

std::string LogLine(const Simulation& simulation, int gameFrame) {
    FrameState state = simulation.State();
    state.frame = static_cast<uint32_t>(gameFrame);
    return FrameLogLine(state) + "\n";
}

// What a game did from game frame `from` on: a line a frame, then everything
// that moves in it, in hex.
std::string PlayOn(Simulation& simulation, int from, int to) {
    std::string played;
    for (int frame = from; frame < to; ++frame) {
        simulation.RunFrame(FightKeys(frame));
        played += LogLine(simulation, frame);
    }
    static const char digits[] = "0123456789abcdef";
    for (unsigned char byte : GameSnapshot()) {
        played += digits[byte >> 4];
        played += digits[byte & 15];
    }
    return played;
}

// The same game from `from` on without a pause, played by a copy of this
// process, so both go on from one and the same state.
std::string PlayOnInACopy(Simulation& simulation, int from, int to) {
    const std::filesystem::path file = FreshScratchFolder("unpaused") / "played";
    const pid_t copy = fork();
    if (copy == 0) {
        std::ofstream(file) << PlayOn(simulation, from, to);
        _exit(0);
    }
    int status = 0;
    EXPECT_EQ(waitpid(copy, &status, 0), copy);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each key in a process of its own: a run's painter is made once a process.
class PlayerPause : public testing::TestWithParam<uint8_t> {};

TEST_P(PlayerPause, AGamePausedAndLetGoPlaysOnAsIfItHadNeverStopped) {
    constexpr int PauseAt = 520;  // in the first fight
    constexpr int Frames = 900;
    constexpr int PausedFrames = 400;
    const uint8_t key = GetParam();
    platform::host::ResetHeadless();
    Simulation simulation;
    ASSERT_TRUE(simulation.Start());
    for (int frame = 0; frame < PauseAt; ++frame) simulation.RunFrame(FightKeys(frame));
    const std::string unpaused = PlayOnInACopy(simulation, PauseAt, Frames);
    ASSERT_NE(unpaused.find(std::to_string(Frames - 1) + " game step="), std::string::npos)
        << "still in the game at the end";

    // Pressed in a game frame, the key holds the next frames, silent,
    // until a frame it is pressed in again.
    std::vector<uint8_t> pressed = FightKeys(PauseAt);
    pressed.push_back(key);
    simulation.RunFrame(pressed);
    std::string paused = LogLine(simulation, PauseAt);
    const std::string before = GameSnapshot();
    simulation.ClearAudio();
    for (int still = 1; still < PausedFrames; ++still) simulation.RunFrame(FightKeys(PauseAt));
    simulation.RunFrame(pressed);
    EXPECT_TRUE(GameSnapshot() == before) << "the game stood still";
    // The sound fades out within 10 ms (stereo at 44100 Hz), then stays silent.
    constexpr size_t FadeSamples = 2 * 441;
    const std::vector<int16_t>& audio = simulation.Audio();
    ASSERT_GT(audio.size(), FadeSamples);
    const auto lastSound =
        std::find_if(audio.rbegin(), audio.rend(), [](int16_t s) { return s != 0; });
    EXPECT_LE(static_cast<size_t>(audio.rend() - lastSound), FadeSamples);
    paused += PlayOn(simulation, PauseAt + 1, Frames);
    EXPECT_EQ(paused, unpaused);
}

INSTANTIATE_TEST_SUITE_P(Keys, PlayerPause, testing::Values(DIK_PAUSE, DIK_F1),
                         [](const testing::TestParamInfo<uint8_t>& key) {
                             return key.param == DIK_PAUSE ? "Pause" : "F1";
                         });

}  // namespace
