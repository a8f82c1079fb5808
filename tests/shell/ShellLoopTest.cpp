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
#include <vector>

#include "Simulation.h"
#include "core/ShellState.h"
#include "game/Assets.h"
#include "game/GameState.h"
#include "platform/Clock.h"
#include "platform/Faults.h"
#include "platform/Host.h"
#include "platform/Input.h"
#include "shell/GlobalObjects.h"
#include "shell/MainLoop.h"
#include "shell/Screenshots.h"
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
    EXPECT_EQ(showTitle, 1);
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

TEST_F(ShellLoop, EveryFrameLastsTwentyFiveMilliseconds) {
    const uint32_t before = platform::TimeGetTime();
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(simulation.RunFrame({}));
    EXPECT_EQ(platform::TimeGetTime() - before, 1000u);
}

TEST_F(ShellLoop, SpaceStartsAGameAndEEndsIt) {
    ASSERT_TRUE(simulation.RunFrame({DIK_SPACE}));
    EXPECT_EQ(showTitle, 0);
    ASSERT_TRUE(simulation.RunFrame({}));
    EXPECT_EQ(showTitle, 0);
    ASSERT_TRUE(simulation.RunFrame({DIK_E}));
    EXPECT_EQ(showTitle, 1);
    // Escape does nothing in a game, and ends the loop on the title.
    ASSERT_TRUE(simulation.RunFrame({DIK_SPACE}));
    ASSERT_TRUE(simulation.RunFrame({DIK_ESCAPE}));
    EXPECT_EQ(showTitle, 0);
    // E and Escape together: the pass counts as a game pass, so only E acts.
    ASSERT_TRUE(simulation.RunFrame({DIK_E, DIK_ESCAPE}));
    EXPECT_EQ(showTitle, 1);
    ASSERT_TRUE(simulation.RunFrame({DIK_ESCAPE}));
    EXPECT_FALSE(simulation.RunFrame({}));
}

TEST_F(ShellLoop, SpaceAndEscapeTogetherStartAGameAndThenLeave) {
    ASSERT_TRUE(simulation.RunFrame({DIK_SPACE, DIK_ESCAPE}));
    EXPECT_EQ(showTitle, 0);
    EXPECT_FALSE(simulation.RunFrame({}));
}

TEST_F(ShellLoop, EAndSpaceWithAFullChargeEndTheGameAndFireTheBomb) {
    ASSERT_TRUE(simulation.RunFrame({DIK_SPACE}));
    zuduzov.megaCharge = 4;
    ASSERT_TRUE(simulation.RunFrame({DIK_E, DIK_SPACE}));
    EXPECT_EQ(showTitle, 1);
    EXPECT_EQ(zuduzov.megaCharge, 0);
    EXPECT_TRUE(shakeActive);
}

// Lit pixels of the screen shown now (the front buffer) in its top 103 rows,
// where a game frame draws the status panel and the title only stars.
int LitPixelsInTheTopRows() {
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
    for (int y = 0; y < 103; ++y) {
        const uint8_t* row = bytes.data() + 54 + static_cast<size_t>(599 - y) * 800 * 3;
        for (int i = 0; i < 800 * 3; i += 3) lit += (row[i] | row[i + 1] | row[i + 2]) != 0;
    }
    return lit;
}

TEST_F(ShellLoop, TheLastLifeLostEndsTheGameAfterItsFrameIsDrawn) {
    ASSERT_TRUE(simulation.RunFrame({DIK_SPACE}));
    zuduzov.lives = 1;
    zuduzov.energy = 5;
    ASSERT_TRUE(simulation.RunFrame({}));
    EXPECT_EQ(showTitle, 1);
    EXPECT_GT(LitPixelsInTheTopRows(), 10000);  // the status panel of that game frame
    ASSERT_TRUE(simulation.RunFrame({}));
    EXPECT_LT(LitPixelsInTheTopRows(), 1000);  // the title: stars only
}

// The keys act on the mode the frame ended in: the title, so Space starts again.
TEST_F(ShellLoop, SpaceHeldAsTheLastLifeIsLostStartsANewGameInTheSamePass) {
    ASSERT_TRUE(simulation.RunFrame({DIK_SPACE}));
    zuduzov.lives = 1;
    zuduzov.energy = 5;
    ASSERT_TRUE(simulation.RunFrame({DIK_SPACE}));
    EXPECT_EQ(showTitle, 0);
    EXPECT_EQ(zuduzov.lives, 9);
    EXPECT_TRUE(zuduzov.alive);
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
    ASSERT_TRUE(platform::PostMessage(mainWindow, 0x0400, 0, 0));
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
// file of an earlier run.
TEST_F(ShellLoop, EachPressOfSWritesOneScreenshotWithoutOverwriting) {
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
    EXPECT_EQ(showTitle, 1);
    ASSERT_FALSE(platform::host::MessageBoxes().empty());
    EXPECT_EQ(platform::host::MessageBoxes()[0].caption, "Meldung");
    EXPECT_NE(platform::host::MessageBoxes()[0].text.find("demolevel.qnl"), std::string::npos);
}

}  // namespace
