// Start-up with one platform operation failing: the message the game gives
// for it (or none), no crash, and whether the program ends or goes on.
#include <gtest/gtest.h>

#include <sstream>

#include "Simulation.h"
#include "core/ShellState.h"
#include "game/Assets.h"
#include "platform/Faults.h"
#include "platform/Host.h"
#include "platform/Input.h"
#include "shell/MainLoop.h"
#include "shell/PlayerSettings.h"
#include "shell/StartUp.h"
#include "shell/WinMain.h"

namespace {

struct StartUpFault {
    platform::Op op;
    const char* message;  // "" for no message box
    const char* caption;
    bool programEnds;          // the quit message ends the loop
    bool tellsOfMute = false;  // the box's second line: playing without a sound device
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
        const std::string muteLine = "\nQuarnetDemo --mute plays without sound.";
        EXPECT_EQ(boxes[0].text, fault.message + (fault.tellsOfMute ? muteLine : ""));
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
    {platform::Op::CreateSoundDevice, "Can't create DirectSound Object", "DirectSound Error", true,
     true},
    {platform::Op::SetSoundCooperativeLevel, "Can't set cooperaitve level to Exclisive",
     "DirectSound Error", true, true},
    {platform::Op::CreatePrimaryBuffer, "Can't create secondary buffer", "DirectSound Error", true,
     true},
    {platform::Op::SetFormat, "Sound error, code 14", "DirectSound Error", true, true},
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

// The whole program, from WinMain: a start that failed, with the window, the
// display or the sound device, ends with a failure status.
class FailedStart : public testing::TestWithParam<platform::Op> {};

TEST_P(FailedStart, EndsTheProgramWithAFailureStatus) {
    platform::host::ResetHeadless();
    platform::FailNext(GetParam(), platform::ErrGeneric);
    EXPECT_NE(WinMain(nullptr, nullptr, nullptr, platform::SW_SHOWDEFAULT), 0);
    EXPECT_FALSE(platform::host::MessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Each, FailedStart,
                         testing::Values(platform::Op::CreateWindow, platform::Op::CreateDisplay,
                                         platform::Op::GetPixelFormat,
                                         platform::Op::CreateSoundDevice, platform::Op::SetFormat));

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
    EXPECT_EQ(showTitle, 0);
    EXPECT_TRUE(platform::host::MessageBoxes().empty());
    EXPECT_EQ(sounds[SoundLaser].buffer, nullptr);
    EXPECT_TRUE(simulation.Audio().empty());
    EXPECT_EQ(platform::TakeFault(platform::Op::CreateSoundDevice),
              platform::ErrGeneric);  // never asked
    playerSettings.Start(nullptr, LaunchOptions{}, false, notes);
}

}  // namespace
