// The shell's loop on the headless host: start-up, the modes, the global keys
// and the ways the loop ends. Each test runs in a process of its own (CTest).
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "Simulation.h"
#include "core/ShellState.h"
#include "game/Assets.h"
#include "game/GameState.h"
#include "platform/Clock.h"
#include "platform/Faults.h"
#include "platform/Host.h"
#include "platform/Input.h"
#include "shell/AllObjects.h"
#include "shell/GameOver.h"
#include "shell/HighScores.h"
#include "shell/MainLoop.h"
#include "shell/PlayerSettings.h"
#include "shell/Screenshots.h"
#include "shell/SoundControls.h"
#include "shell/TitleTurns.h"
#include "shell/VolumeSign.h"
#include "support/Scratch.h"

namespace {

using platform::DIK_E;
using platform::DIK_ESCAPE;
using platform::DIK_S;
using platform::DIK_SPACE;

class ShellLoop : public testing::Test {
protected:
    void SetUp() override {
        platform::host::ResetHeadless();
        ASSERT_TRUE(simulation.Start());
    }
    Simulation simulation;
};

TEST_F(ShellLoop, StartsOnTheTitleWithEverythingLoaded) {
    EXPECT_TRUE(platform::host::MessageBoxes().empty());
    EXPECT_TRUE(painter.IsCreated());
    EXPECT_NE(bSplash.surface, nullptr);
    EXPECT_NE(sounds[SoundLaser].buffer, nullptr);
    EXPECT_NE(titleMusic.buffer, nullptr);
    EXPECT_TRUE(fontWhite.loaded);
    EXPECT_TRUE(simulation.RunFrame({}));
    EXPECT_EQ(shellState.showTitle, 1);
}

// The sky was placed before the program ran, on a clock that reads the same
// at every start; start-up places it again on the clock as it is then.
TEST(StartUpSky, TheStarsComeFromTheClockAtStartUp) {
    platform::host::ResetHeadless();
    Starfield skyOfTheFirstMoment;
    platform::host::SetTime(86400);
    Simulation simulation;
    ASSERT_TRUE(simulation.Start());
    int samePlace = 0;
    for (int i = 1; i < Starfield::StarCount; ++i)
        samePlace += starfield.stars[i].x == skyOfTheFirstMoment.stars[i].x &&
                     starfield.stars[i].y == skyOfTheFirstMoment.stars[i].y;
    EXPECT_LT(samePlace, 10);
}

// The size the player gives the window is kept for the next start.
TEST_F(ShellLoop, AResizedWindowIsRememberedInTheSettings) {
    const std::string path = (FreshScratchFolder("window-size") / "settings.conf").string();
    SettingsFile file(path);
    std::ostringstream notes;
    playerSettings.Start(&file, LaunchOptions{}, false, notes);
    EXPECT_TRUE(simulation.RunFrame({}));
    EXPECT_FALSE(std::filesystem::exists(path)) << "nothing changed, nothing to save";
    platform::host::ResizeWindow(1024, 700);
    EXPECT_TRUE(simulation.RunFrame({}));
    EXPECT_EQ(SettingsFile(path).Load(notes).windowSize, (WindowSize{1024, 700}));
    playerSettings.Start(nullptr, LaunchOptions{}, false, notes);
}

TEST_F(ShellLoop, EveryFrameLastsTwentyFiveMilliseconds) {
    const uint32_t before = platform::TimeGetTime();
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(simulation.RunFrame({}));
    EXPECT_EQ(platform::TimeGetTime() - before, 1000u);
}

TEST_F(ShellLoop, SpaceStartsAGameAndEEndsIt) {
    ASSERT_TRUE(simulation.RunFrame({DIK_SPACE}));
    EXPECT_EQ(shellState.showTitle, 0);
    ASSERT_TRUE(simulation.RunFrame({}));
    EXPECT_EQ(shellState.showTitle, 0);
    ASSERT_TRUE(simulation.RunFrame({DIK_E}));
    EXPECT_EQ(shellState.showTitle, 1);
    // Escape does nothing in a game, and ends the loop on the title.
    ASSERT_TRUE(simulation.RunFrame({DIK_SPACE}));
    ASSERT_TRUE(simulation.RunFrame({DIK_ESCAPE}));
    EXPECT_EQ(shellState.showTitle, 0);
    // E and Escape together: the pass counts as a game pass, so only E acts.
    ASSERT_TRUE(simulation.RunFrame({DIK_E, DIK_ESCAPE}));
    EXPECT_EQ(shellState.showTitle, 1);
    ASSERT_TRUE(simulation.RunFrame({DIK_ESCAPE}));
    EXPECT_FALSE(simulation.RunFrame({}));
}

TEST_F(ShellLoop, SpaceAndEscapeTogetherStartAGameAndThenLeave) {
    ASSERT_TRUE(simulation.RunFrame({DIK_SPACE, DIK_ESCAPE}));
    EXPECT_EQ(shellState.showTitle, 0);
    EXPECT_FALSE(simulation.RunFrame({}));
}

TEST_F(ShellLoop, EAndSpaceWithAFullChargeEndTheGameAndFireTheBomb) {
    ASSERT_TRUE(simulation.RunFrame({DIK_SPACE}));
    zuduzov.megaCharge = 4;
    ASSERT_TRUE(simulation.RunFrame({DIK_E, DIK_SPACE}));
    EXPECT_EQ(shellState.showTitle, 1);
    EXPECT_EQ(zuduzov.megaCharge, 0);
    EXPECT_TRUE(gameState.shakeActive);
}

// Lit pixels of the screen shown now (the front buffer) in rows `top` to
// `bottom` (not included), columns `left` to `right`.
int LitPixels(int top, int bottom, int left = 0, int right = 800) {
    FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    if (file == nullptr) return -1;
    EXPECT_EQ(painter.WriteScreenshot(file), 1);
    std::vector<uint8_t> bytes(1440054);
    std::rewind(file);
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    EXPECT_EQ(got, bytes.size());
    int lit = 0;
    for (int y = top; y < bottom; ++y) {
        const uint8_t* row = bytes.data() + 54 + static_cast<size_t>(599 - y) * 800 * 3;
        for (int i = left * 3; i < right * 3; i += 3)
            lit += (row[i] | row[i + 1] | row[i + 2]) != 0;
    }
    return lit;
}

// The top 103 rows, where a game frame draws the status panel and the title only stars.
int LitPixelsInTheTopRows() { return LitPixels(0, 103); }

// The last frame of the game, then the game-over phase over it (the status
// panel dimmed, so still lit), then the title.
TEST_F(ShellLoop, TheLastLifeLostShowsTheGameOverPhaseThenTheTitle) {
    ASSERT_TRUE(simulation.RunFrame({DIK_SPACE}));
    ASSERT_TRUE(simulation.RunFrame({}));  // a frame of the game on the screen
    zuduzov.lives = 1;
    zuduzov.energy = 5;
    ASSERT_TRUE(simulation.RunFrame({}));
    EXPECT_EQ(shellState.showTitle, 1);
    EXPECT_TRUE(gameOver.Active());
    EXPECT_GT(LitPixelsInTheTopRows(), 10000);  // the status panel of the game's last frame
    for (int frame = 1; frame < GameOver::ShownFrames; ++frame) {
        ASSERT_TRUE(simulation.RunFrame({}));
        ASSERT_TRUE(gameOver.Active()) << frame;
        ASSERT_GT(LitPixelsInTheTopRows(), 10000) << frame;  // dimmed, not gone
    }
    ASSERT_TRUE(simulation.RunFrame({}));
    EXPECT_FALSE(gameOver.Active());
    ASSERT_TRUE(simulation.RunFrame({}));
    EXPECT_LT(LitPixelsInTheTopRows(), 1000);  // the title: stars only
}

// Space held as the last life goes neither ends the phase nor starts a game
// at its end; pressed again, it does.
TEST_F(ShellLoop, SpaceHeldAsTheLastLifeIsLostCountsOnlyOnceLetGo) {
    ASSERT_TRUE(simulation.RunFrame({DIK_SPACE}));
    zuduzov.lives = 1;
    zuduzov.energy = 5;
    for (int frame = 0; frame <= GameOver::ShownFrames + 20; ++frame)
        ASSERT_TRUE(simulation.RunFrame({DIK_SPACE}));
    EXPECT_FALSE(gameOver.Active());
    EXPECT_EQ(shellState.showTitle, 1);
    ASSERT_TRUE(simulation.RunFrame({}));
    ASSERT_TRUE(simulation.RunFrame({DIK_SPACE}));
    EXPECT_EQ(shellState.showTitle, 0);
    EXPECT_EQ(zuduzov.lives, 9);
}

// A game whose last life goes: its frame, then the game-over phase.
void LoseTheLastLife(Simulation& simulation, int score) {
    ASSERT_TRUE(simulation.RunFrame({DIK_SPACE}));
    ASSERT_TRUE(simulation.RunFrame({}));
    ASSERT_EQ(shellState.showTitle, 0);
    zuduzov.lives = 1;
    zuduzov.energy = 5;
    zuduzov.score = score;
    ASSERT_TRUE(simulation.RunFrame({}));
    ASSERT_TRUE(gameOver.Active());
}

// Space, Ctrl and Escape end the phase (Escape does not leave the program
// then); other keys do not. E ends a game without it.
TEST_F(ShellLoop, TheGameOverPhaseEndsOnSpaceCtrlOrEscapeAndEEndsAGameWithoutIt) {
    const struct {
        uint8_t key;
        bool ends;
    } cases[] = {{DIK_SPACE, true}, {platform::DIK_LCONTROL, true}, {DIK_ESCAPE, true},
                 {DIK_E, false},    {platform::DIK_P, false},       {DIK_S, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        LoseTheLastLife(simulation, 0);
        ASSERT_TRUE(simulation.RunFrame({}));
        ASSERT_TRUE(simulation.RunFrame({c.key}));
        EXPECT_EQ(gameOver.Active(), !c.ends);
        ASSERT_TRUE(simulation.RunFrame({}));
        for (int frame = 0; gameOver.Active() && frame < GameOver::ShownFrames; ++frame)
            ASSERT_TRUE(simulation.RunFrame({}));
        ASSERT_FALSE(gameOver.Active());
        ASSERT_EQ(shellState.showTitle, 1);
    }
    ASSERT_TRUE(simulation.RunFrame({DIK_SPACE}));
    ASSERT_TRUE(simulation.RunFrame({}));
    ASSERT_TRUE(simulation.RunFrame({DIK_E}));
    EXPECT_EQ(shellState.showTitle, 1);
    EXPECT_FALSE(gameOver.Active());
}

// A score for the list: the name is asked for (the login offered), typed,
// kept in the file, and the title shows the list next.
TEST_F(ShellLoop, AScoreForTheBestGamesAsksForANameAndTheTitleShowsTheList) {
    const std::filesystem::path path = FreshScratchFolder("best") / "scores";
    highScores.Open(path.string(), std::cerr);
    setenv("USER", "Anna", 1);
    constexpr uint8_t KeyB = 0x30;
    LoseTheLastLife(simulation, 700);
    ASSERT_TRUE(gameOver.AsksName());
    // The name's keys are no game keys: S takes no screenshot, M does not mute.
    const auto shots = FreshScratchFolder("shots");
    {
        const WorkingFolder inFolder(shots);
        for (uint8_t key : {KeyB, DIK_S, platform::DIK_M})
            for (bool down : {true, false})
                ASSERT_TRUE(simulation.RunFrame(down ? std::vector{key} : std::vector<uint8_t>{}));
    }
    EXPECT_TRUE(std::filesystem::is_empty(shots));
    for (int frame = 0; frame < 2 * GameOver::ShownFrames; ++frame)
        ASSERT_TRUE(simulation.RunFrame({}));
    ASSERT_TRUE(gameOver.AsksName()) << "no time limit while a name is typed";
    EXPECT_FALSE(soundControls.Muted());
    ASSERT_TRUE(simulation.RunFrame({platform::DIK_RETURN}));
    EXPECT_FALSE(gameOver.Active());
    ASSERT_EQ(highScores.Entries().size(), 1u);
    EXPECT_EQ(highScores.Entries()[0].name, "Annabsm");
    EXPECT_EQ(highScores.Entries()[0].score, 700);
    EXPECT_EQ(highScores.Entries()[0].step, "Einf\xFChrung");
    EXPECT_TRUE(std::filesystem::exists(path));
    ASSERT_TRUE(simulation.RunFrame({}));
    EXPECT_GT(LitPixels(110, 150), 3000);  // "Bestenliste", where the picture leaves stars
    for (int frame = 0; frame < TitleTurns::ListFrames; ++frame)
        ASSERT_TRUE(simulation.RunFrame({}));
    EXPECT_LT(LitPixels(110, 150), 300);  // the picture's turn again
}

// - , + and M show the volume sign for a second and a half, over the title or a game.
TEST_F(ShellLoop, TheSoundKeysShowTheirSignForASecondAndAHalf) {
    const auto signPixels = [] { return LitPixels(90, 142, 610, 790); };
    ASSERT_TRUE(simulation.RunFrame({}));
    EXPECT_LT(signPixels(), 100);
    for (uint8_t key : {platform::DIK_MINUS, platform::DIK_M}) {
        ASSERT_TRUE(simulation.RunFrame({key}));
        ASSERT_TRUE(simulation.RunFrame({}));
        EXPECT_GT(signPixels(), 1000);
        for (int frame = 1; frame < VolumeSign::ShownFrames; ++frame)
            ASSERT_TRUE(simulation.RunFrame({}));
        EXPECT_GT(signPixels(), 1000);
        ASSERT_TRUE(simulation.RunFrame({}));
        EXPECT_LT(signPixels(), 100);
        ASSERT_TRUE(simulation.RunFrame({DIK_SPACE}));  // and again in a game
    }
}

// The engine hums through a game; the title is quiet but for its music.
TEST_F(ShellLoop, TheEngineSoundsInAGameAndStopsOnTheTitle) {
    ASSERT_TRUE(simulation.RunFrame({DIK_SPACE}));
    ASSERT_TRUE(simulation.RunFrame({}));
    ASSERT_NE(sounds[SoundEngine].buffer, nullptr);
    EXPECT_TRUE(sounds[SoundEngine].buffer->IsPlaying());
    EXPECT_FALSE(titleMusic.buffer->IsPlaying());
    ASSERT_TRUE(simulation.RunFrame({DIK_E}));
    ASSERT_TRUE(simulation.RunFrame({}));
    EXPECT_FALSE(sounds[SoundEngine].buffer->IsPlaying());
    EXPECT_TRUE(titleMusic.buffer->IsPlaying());
}

TEST_F(ShellLoop, EscapeStillHeldEndsTheClosingWaitRightAfterThePause) {
    platform::host::SetKey(DIK_ESCAPE, true);
    const uint32_t before = platform::TimeGetTime();
    EndSequence();
    const uint32_t waited = platform::TimeGetTime() - before;
    EXPECT_GE(waited, 1000u);
    EXPECT_LT(waited, 1020u);
    EXPECT_FALSE(painter.IsCreated());
    EXPECT_EQ(bSplash.surface, nullptr);
}

// Other messages are handed to the window and the loop goes on.
TEST_F(ShellLoop, AnyOtherMessageIsDispatchedAndThePassGoesOn) {
    ASSERT_TRUE(platform::PostMessage(shellState.mainWindow, 0x0400, 0, 0));
    LoopState loop;
    EXPECT_EQ(RunPass(loop), PassOutcome::Continue);
    EXPECT_EQ(loop.frames, 0u);  // that pass only handled the message
    EXPECT_EQ(RunPass(loop), PassOutcome::Continue);
    EXPECT_EQ(loop.frames, 1u);
}

TEST_F(ShellLoop, TheQuitMessageEndsTheLoopAtOnce) {
    platform::host::RequestClose();
    LoopState loop;
    PassOutcome outcome = PassOutcome::Continue;
    for (int pass = 0; pass < 10 && outcome == PassOutcome::Continue; ++pass)
        outcome = RunPass(loop);
    EXPECT_EQ(outcome, PassOutcome::Quit);
    EXPECT_EQ(loop.frames, 0u);
    EXPECT_EQ(loop.exitCode, 0u);
}

// One shot per press of S, however many frames it is held, and never over a
// file of an earlier run: at the title, in the player's pause and in the
// game-over phase.
struct ScreenshotPhase {
    const char* name;
    void (*reach)(Simulation&);
};

const ScreenshotPhase screenshotPhases[] = {
    {"Title", [](Simulation&) {}},
    {"PlayersPause",
     [](Simulation& run) {
         ASSERT_TRUE(run.RunFrame({DIK_SPACE}));
         ASSERT_TRUE(run.RunFrame({}));
         ASSERT_TRUE(run.RunFrame({platform::DIK_F1}));
         ASSERT_TRUE(run.RunFrame({}));
     }},
    {"GameOver", [](Simulation& run) { LoseTheLastLife(run, 0); }},
};

void PrintTo(const ScreenshotPhase& phase, std::ostream* out) { *out << phase.name; }

class EachPressOfS : public ShellLoop, public testing::WithParamInterface<ScreenshotPhase> {};

TEST_P(EachPressOfS, WritesOneScreenshotWithoutOverwriting) {
    GetParam().reach(simulation);
    const auto folder = FreshScratchFolder("shots");
    std::ofstream(folder / "1Shot.bmp") << "an earlier run's screenshot";
    testing::internal::CaptureStdout();
    {
        const WorkingFolder inFolder(folder);
        for (const bool keyS : {true, true, true, true, true, true, true, false, true, true, false,
                                true, false, false})
            ASSERT_TRUE(
                simulation.RunFrame(keyS ? std::vector<uint8_t>{DIK_S} : std::vector<uint8_t>{}));
    }
    const std::string said = testing::internal::GetCapturedStdout();

    for (const char* name : {"0Shot.bmp", "2Shot.bmp", "3Shot.bmp"}) {
        EXPECT_EQ(std::filesystem::file_size(folder / name), 1440054u) << name;
        EXPECT_NE(said.find(std::string("Screenshot saved: ") + name + "\n"), std::string::npos)
            << said;
    }
    EXPECT_EQ(std::filesystem::file_size(folder / "1Shot.bmp"), 27u);
    EXPECT_FALSE(std::filesystem::exists(folder / "4Shot.bmp"));
}

INSTANTIATE_TEST_SUITE_P(Phases, EachPressOfS, testing::ValuesIn(screenshotPhases),
                         [](const testing::TestParamInfo<ScreenshotPhase>& phase) {
                             return std::string(phase.param.name);
                         });

// In a child process whose files may not grow past 256 KiB, as on a full
// disk: five presses of S. Ends with 0 when no file was left behind.
[[noreturn]] void ScreenshotsOnAFullDisk(Simulation& simulation,
                                         const std::filesystem::path& folder) {
    std::filesystem::current_path(folder);
    const rlimit small = {256 * 1024, 256 * 1024};
    setrlimit(RLIMIT_FSIZE, &small);
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
    for (int i = 0; i < 5; ++i) {
        simulation.RunFrame({DIK_S});
        simulation.RunFrame({});
    }
    std::_Exit(std::filesystem::is_empty(folder) ? 0 : 1);
}

TEST_F(ShellLoop, AScreenshotThatCannotBeWrittenWholeLeavesNothingAndSaysWhy) {
    const auto folder = FreshScratchFolder("fullshots");
    EXPECT_EXIT(ScreenshotsOnAFullDisk(simulation, folder), testing::ExitedWithCode(0),
                "Screenshot 0Shot.bmp not saved: File too large");

    // Neither the working folder nor the pictures folder takes it.
    platform::FailAlways(platform::Op::CreateFile, platform::ErrGeneric);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(simulation.RunFrame({DIK_S}));
    const std::string said = testing::internal::GetCapturedStderr();
    platform::ClearFaults();
    EXPECT_NE(said.find("Shot.bmp not saved: "), std::string::npos) << said;
}

// One box per refusal: Space held on, frame after frame, asks again only
// once it has been let go.
TEST_F(ShellLoop, ABrokenLevelFileStartsNoGameAndIsReportedOncePerPress) {
    const auto folder = FreshScratchFolder("badlevel");
    std::ofstream(folder / "demolevel.qnl") << "xx";
    std::vector<size_t> boxesAfter;
    {
        const WorkingFolder inFolder(folder);
        for (const bool space : {true, true, true, false, true, true}) {
            if (!simulation.RunFrame(space ? std::vector<uint8_t>{DIK_SPACE}
                                           : std::vector<uint8_t>{}))
                break;
            boxesAfter.push_back(platform::host::MessageBoxes().size());
        }
    }
    EXPECT_EQ(boxesAfter, (std::vector<size_t>{1, 1, 1, 1, 2, 2}));
    EXPECT_EQ(shellState.showTitle, 1);
    ASSERT_FALSE(platform::host::MessageBoxes().empty());
    EXPECT_EQ(platform::host::MessageBoxes()[0].caption, "Meldung");
    EXPECT_NE(platform::host::MessageBoxes()[0].text.find("demolevel.qnl"), std::string::npos);
}

}  // namespace
