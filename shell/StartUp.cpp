#include "shell/StartUp.h"

#include <utility>

#include "core/ShellState.h"
#include "effects/EffectPresets.h"
#include "game/Assets.h"
#include "game/ErrorReporter.h"
#include "game/GameState.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "shell/GlobalObjects.h"
#include "shell/PlaySession.h"
#include "shell/PlayerSettings.h"
#include "shell/SoundControls.h"
#include "shell/WinMain.h"

namespace {

void SetVolumeIfLoaded(platform::SoundBuffer* buffer, int32_t volume) {
    if (buffer != nullptr) buffer->SetVolume(volume);
}

void OpenSound() {
    for (SoundStruct& sound : sounds) InitSoundStruct(&sound, nullptr, SoundKindStatic);
    // Muted: no device, and every record stays empty, which the sound
    // library plays as silence.
    if (!playerSettings.OpensSoundDevice()) return;

    const int32_t result = InitDirectSound(mainWindow, 0, 0, 2, 44100, 8);
    soundDeviceOpen = result == SX_Ok;
    if (!soundDeviceOpen) {
        startUpFailed = true;
        errorReporter.ReportSoundDeviceError(result, mainWindow);
        platform::PostMessage(mainWindow, platform::WM_CLOSE, 0, 0);
        return;  // every load could only fail now; the program is closing
    }

    for (const SoundFile& file : EffectFiles) {
        const int32_t loaded =
            LoadDirectSound(file.path, &sounds[file.record], platform::DSBCAPS_CTRLVOLUME);
        errorReporter.ReportSoundFileError(loaded, file.path, mainWindow);
    }
    for (const auto& [music, fileName] :
         {std::pair{&titleMusic, TitleMusicFile}, std::pair{&gameMusic, GameMusicFile}}) {
        const int32_t loaded = LoadDirectSoundStream(fileName, music, platform::DSBCAPS_CTRLVOLUME);
        errorReporter.ReportSoundFileError(loaded, fileName, mainWindow);
    }

    SetVolumeIfLoaded(sounds[SoundKamikaze].buffer, -600);
    SetVolumeIfLoaded(sounds[SoundShipHit].buffer, -600);
    SetVolumeIfLoaded(sounds[SoundBeep].buffer, -800);
    SetVolumeIfLoaded(titleMusic.buffer, -600);
    SetVolumeIfLoaded(gameMusic.buffer, 0);
}

}  // namespace

int StartUp(platform::InstanceHandle instance, int showCommand) {
    // Start-up's clock readings belong to the first frame of a recording.
    playSession.Begin();
    platform::WindowClass windowClass;
    windowClass.style = platform::CS_HREDRAW | platform::CS_VREDRAW;
    windowClass.procedure = WindowProcedure;
    windowClass.instance = instance;
    windowClass.className = "Window Class";
    platform::RegisterWindowClass(windowClass);

    mainWindow = platform::CreateWindowEx(
        platform::WS_EX_TOPMOST, "Window Class", "Quarnet", platform::WS_POPUP, 0, 0,
        platform::GetSystemMetrics(platform::SM_CXSCREEN),
        platform::GetSystemMetrics(platform::SM_CYSCREEN), instance);
    if (mainWindow == nullptr) {
        platform::MessageBox(nullptr, "Can\xB4t create window", "Fehler", platform::MB_OK);
        return 0;
    }
    platform::ShowWindow(mainWindow, showCommand);
    platform::UpdateWindow(mainWindow);

    const int display = painter.Create(mainWindow, displayMode, PaletteFile);
    if (display != PM_Ok) {
        startUpFailed = true;
        errorReporter.ReportPainterError(display, mainWindow);
        platform::PostMessage(mainWindow, platform::WM_CLOSE, 0, 0);
    }

    // Without the data folder every file would get a box of its own.
    if (platform::IsFoundForReading("data")) errorReporter.ForgetDataFolderMissing();
    else errorReporter.ReportDataFolderMissing(platform::ReadingPlaces(), mainWindow);
    if (!painter.paletteProblem.empty())
        errorReporter.ReportPaletteFallback(PaletteFile, painter.paletteProblem, mainWindow);

    inputSystem.InitDirectInput(instance, mainWindow);
    inputSystem.InitMouse(mainWindow);

    OpenSound();
    soundControls.Apply();

    // Without a display every picture and font load could only fail.
    if (painter.IsCreated()) {
        LoadPictures();
        LoadFonts();
    }

    for (ParticleSystem& exhaust : exhaustEmitters) exhaust.Init(&painter, ExhaustSettings);

    // The stars were first placed before the program ran, when the clock read
    // the same every time; placed again now, each start has a sky of its own.
    starfield = Starfield();
    textAdvanceTime = platform::TimeGetTime();
    return 1;
}
