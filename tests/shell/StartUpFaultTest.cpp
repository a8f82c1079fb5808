// Start-up with one platform operation failing: the message the game gives
// for it (or none), no crash, and whether the program ends or goes on.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "Simulation.h"
#include "core/ShellState.h"
#include "game/Assets.h"
#include "platform/Faults.h"
#include "platform/Host.h"
#include "platform/Input.h"
#include "platform/StopSignals.h"
#include "shell/MainLoop.h"
#include "shell/PlaySession.h"
#include "shell/PlayerSettings.h"
#include "shell/Recording.h"
#include "shell/SoundAbsence.h"
#include "shell/StartUp.h"
#include "shell/WinMain.h"
#include "sonorix.h"
#include "support/Scratch.h"

namespace {

// The sound library's code for a device that failed at `op`.
int SoundCodeOf(platform::Op op) {
    switch (op) {
    case platform::Op::CreateSoundDevice: return SX_CreateDeviceFailed;
    case platform::Op::SetSoundCooperativeLevel: return SX_CooperativeLevelFailed;
    case platform::Op::CreatePrimaryBuffer: return SX_CreateBufferFailed;
    default: return SX_PrimaryFormatRefused;
    }
}

struct StartUpFault {
    platform::Op op;
    const char* message;  // "" for no message box
    const char* caption;
    bool programEnds;  // the quit message ends the loop
};

void PrintTo(const StartUpFault& fault, std::ostream* out) {
    *out << "op " << static_cast<int>(fault.op) << " '" << fault.message << "'";
}

class StartUpWithFault : public testing::TestWithParam<StartUpFault> {};

TEST_P(StartUpWithFault, ReportsItAndEndsOrGoesOn) {
    const StartUpFault& fault = GetParam();
    platform::host::ResetHeadless();
    platform::FailNext(fault.op, platform::ErrGeneric);
    Simulation simulation;
    ASSERT_TRUE(simulation.Start());

    const auto& boxes = platform::host::MessageBoxes();
    if (*fault.message == '\0') {
        EXPECT_TRUE(boxes.empty()) << boxes.front().text;
    } else {
        ASSERT_EQ(boxes.size(), 1u) << boxes.back().text;
        EXPECT_EQ(boxes[0].text, fault.message);
        EXPECT_EQ(boxes[0].caption, fault.caption);
    }

    bool running = true;
    for (int frame = 0; frame < 40 && running; ++frame) running = simulation.RunFrame({});
    EXPECT_EQ(running, !fault.programEnds);
}

const StartUpFault startUpFaults[] = {
    {platform::Op::CreateDisplay, "Can\xB4t create DDrawObject", "Fehler", true},
    {platform::Op::SetDisplayCooperativeLevel, "Can\xB4t set CooperativeLevel", "Fehler", true},
    {platform::Op::SetDisplayMode, "Can\xB4t set displaymode", "Fehler", true},
    {platform::Op::CreatePrimarySurface, "Can\xB4t create DDPrimarySurface", "Fehler", true},
    {platform::Op::GetAttachedSurface, "Can\xB4t get attatched Surface", "Fehler", true},
    {platform::Op::CreatePalette, "PM_SetPaletteFail", "Fehler", true},
    // Codes without a listed text get a plain note with the code.
    {platform::Op::GetPixelFormat, "Display error, code 15", "Fehler", true},
    {platform::Op::CreateClipper, "Display error, code 18", "Fehler", true},
    {platform::Op::SetClipList, "Display error, code 18", "Fehler", true},
    {platform::Op::SetClipper, "Display error, code 18", "Fehler", true},
    {platform::Op::LockSurface, "Display error, code 0", "Fehler", true},
    // No sound device: the game plays on silently, without a box (NoSoundDevice).
    {platform::Op::CreateSoundDevice, "", "", false},
    {platform::Op::SetSoundCooperativeLevel, "", "", false},
    {platform::Op::CreatePrimaryBuffer, "", "", false},
    {platform::Op::SetFormat, "", "", false},
    // One file that cannot be read: its own message and a line naming the
    // file (here a good file that the platform refused), and the game goes on.
    {platform::Op::RiffOpen, "Can't open wavefile *.qnw\ndata/laser.qnw: nicht ladbar (Fehler -21)",
     "DirectSound Error", false},
    {platform::Op::CreateSoundBuffer,
     "Can't create secondary buffer\ndata/laser.qnw: nicht ladbar (Fehler -23)",
     "DirectSound Error", false},
    {platform::Op::LoadImage, "error menuebild\ndata/bSplash.bmp: keine lesbare BMP-Datei",
     "Meldung", false},
    {platform::Op::CreateOffscreenSurface,
     "error menuebild\ndata/bSplash.bmp: keine lesbare BMP-Datei", "Meldung", false},
    {platform::Op::CopyImageToSurface, "error menuebild\ndata/bSplash.bmp: keine lesbare BMP-Datei",
     "Meldung", false},
    // A palette file that cannot be read leaves the default palette, and says so.
    {platform::Op::OpenFile,
     "data/bPalette.bmp: Datei nicht lesbar (Input/output error)\nDas Spiel nimmt die "
     "eingebaute Palette.",
     "Meldung", false},
    // Input that cannot be opened is not reported; the game runs without keys.
    {platform::Op::CreateInput, "", "", false},
    {platform::Op::CreateInputDevice, "", "", false},
    {platform::Op::SetDataFormat, "", "", false},
    {platform::Op::SetInputCooperativeLevel, "", "", false},
    {platform::Op::Acquire, "", "", false},
};

INSTANTIATE_TEST_SUITE_P(EachOperation, StartUpWithFault, testing::ValuesIn(startUpFaults));

TEST(StartUp, AWindowThatCannotBeMadeEndsTheProgramWithABox) {
    platform::host::ResetHeadless();
    platform::FailNext(platform::Op::CreateWindow, platform::ErrGeneric);
    EXPECT_EQ(StartUp(nullptr, platform::SW_SHOWDEFAULT), 0);
    ASSERT_EQ(platform::host::MessageBoxes().size(), 1u);
    EXPECT_EQ(platform::host::MessageBoxes()[0].text, "Can\xB4t create window");
}

// The whole program, from WinMain: a start that failed, with the window or
// the display, ends with a failure status.
class FailedStart : public testing::TestWithParam<platform::Op> {};

TEST_P(FailedStart, EndsTheProgramWithAFailureStatus) {
    platform::host::ResetHeadless();
    platform::FailNext(GetParam(), platform::ErrGeneric);
    EXPECT_NE(WinMain(nullptr, nullptr, nullptr, platform::SW_SHOWDEFAULT), 0);
    EXPECT_FALSE(platform::host::MessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Each, FailedStart,
                         testing::Values(platform::Op::CreateWindow, platform::Op::CreateDisplay,
                                         platform::Op::GetPixelFormat));

// In a child process: the whole program, recording, stopped by SIGTERM before
// its first frame; its files may grow to `fileLimit` bytes (0: no limit).
[[noreturn]] void RecordAndStop(const std::string& path, rlim_t fileLimit) {
    platform::host::ResetHeadless();
    std::string error;
    if (!playSession.StartRecording(path, &error)) std::_Exit(99);
    if (fileLimit != 0) {
        const rlimit small = {fileLimit, fileLimit};
        setrlimit(RLIMIT_FSIZE, &small);
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
    }
    platform::CatchStopSignals([] { return 0; });
    std::raise(SIGTERM);
    std::_Exit(WinMain(nullptr, nullptr, nullptr, platform::SW_SHOWDEFAULT));
}

// A stop signal ends the program as a close of the window does: the
// recording finished with its end mark, status 0; a recording whose end mark
// could not be written (a full disk) makes the status 1.
TEST(StartUp, AStopSignalEndsTheProgramAndAFullDiskMakesTheStatusAFailure) {
    const auto folder = FreshScratchFolder("stopped");
    const std::string whole = (folder / "whole.qnr").string();
    EXPECT_EXIT(RecordAndStop(whole, 0), testing::ExitedWithCode(0), "");
    Recording recording;
    std::string error;
    ASSERT_TRUE(Recording::Load(whole, &recording, &error)) << error;
    EXPECT_FALSE(recording.cutShort);
    EXPECT_TRUE(recording.programEnded);

    // Its standard error, a file too, takes the limit: the file tells the rest.
    const std::string full = (folder / "full.qnr").string();
    EXPECT_EXIT(RecordAndStop(full, Recording::HeaderSize), testing::ExitedWithCode(1), "");
    EXPECT_EQ(std::filesystem::file_size(full), Recording::HeaderSize);
}

// Pixels of the notice's yellow in the rows where the title shows it.
int NoticePixels(const Simulation& simulation) {
    const std::string path = (ScratchFolder() / "title.bmp").string();
    EXPECT_TRUE(simulation.SaveScreenshot(path));
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bmp{std::istreambuf_iterator<char>(file), {}};
    constexpr size_t Header = 54;
    constexpr size_t Row = 800 * 3;
    int yellow = 0;
    for (int y = 555; y < 580; ++y) {
        const size_t start = Header + static_cast<size_t>(599 - y) * Row;  // bottom-up
        for (size_t x = 0; x < 800; ++x) {
            const uint8_t* bgr = &bmp.at(start + 3 * x);
            if (bgr[2] > 150 && bgr[1] > 150 && bgr[0] < 100) ++yellow;
        }
    }
    return yellow;
}

// A machine without sound output, each way the device can fail to open: the
// game plays on silently, says why once on standard error, and the title
// shows a short line for its first seconds. No box, no quit.
class NoSoundDevice : public testing::TestWithParam<platform::Op> {};

TEST_P(NoSoundDevice, PlaysOnSilentlyAndSaysWhyOnce) {
    platform::host::ResetHeadless();
    platform::FailNext(GetParam(), platform::ErrGeneric);
    testing::internal::CaptureStderr();
    Simulation simulation;
    ASSERT_TRUE(simulation.Start());
    ASSERT_TRUE(simulation.RunFrame({}));
    EXPECT_GT(NoticePixels(simulation), 100);
    for (int frame = 0; frame < SoundAbsence::NoticeFrames; ++frame)
        ASSERT_TRUE(simulation.RunFrame({}));
    EXPECT_EQ(NoticePixels(simulation), 0) << "the line stays past its time";
    bool running = simulation.RunFrame({platform::DIK_SPACE});
    for (int frame = 0; frame < 100 && running; ++frame)
        running = simulation.RunFrame({platform::DIK_LCONTROL});
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(running);
    EXPECT_EQ(shellState.showTitle, 0);
    EXPECT_TRUE(platform::host::MessageBoxes().empty());
    EXPECT_EQ(sounds[SoundLaser].buffer, nullptr);
    const std::string line = "QuarnetDemo: no sound (sound error, code " +
                             std::to_string(SoundCodeOf(GetParam())) +
                             "); the game plays on silently (--mute starts it without trying)\n";
    EXPECT_NE(said.find(line), std::string::npos) << said;
    EXPECT_EQ(said.find("no sound"), said.rfind("no sound")) << "said more than once: " << said;
}

INSTANTIATE_TEST_SUITE_P(EachWay, NoSoundDevice,
                         testing::Values(platform::Op::CreateSoundDevice,
                                         platform::Op::SetSoundCooperativeLevel,
                                         platform::Op::CreatePrimaryBuffer,
                                         platform::Op::SetFormat));

TEST(StartUp, MutedTheSoundDeviceIsNeverOpenedAndTheGamePlaysSilently) {
    platform::host::ResetHeadless();
    LaunchOptions muted;
    muted.mute = true;
    std::ostringstream notes;
    playerSettings.Start(nullptr, muted, false, notes);
    // A machine without sound output: opening the device would fail.
    platform::FailNext(platform::Op::CreateSoundDevice, platform::ErrGeneric);
    Simulation simulation;
    ASSERT_TRUE(simulation.Start());
    bool running = simulation.RunFrame({platform::DIK_SPACE});
    for (int frame = 0; frame < 200 && running; ++frame)
        running = simulation.RunFrame({platform::DIK_LCONTROL, platform::DIK_SPACE});
    EXPECT_TRUE(running);
    EXPECT_EQ(shellState.showTitle, 0);
    EXPECT_TRUE(platform::host::MessageBoxes().empty());
    EXPECT_EQ(sounds[SoundLaser].buffer, nullptr);
    EXPECT_TRUE(simulation.Audio().empty());
    EXPECT_EQ(platform::TakeFault(platform::Op::CreateSoundDevice),
              platform::ErrGeneric);  // never asked
    playerSettings.Start(nullptr, LaunchOptions{}, false, notes);
}

}  // namespace
