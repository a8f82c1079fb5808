#include "shell/StartUp.h"

#include <utility>

#include "core/ShellState.h"
#include "effects/EffectPresets.h"
#include "game/Assets.h"
#include "game/ErrorReporter.h"
#include "game/GameState.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Sound.h"
#include "shell/AllObjects.h"
#include "shell/PlaySession.h"
#include "shell/PlayerSettings.h"
#include "shell/SoundAbsence.h"
#include "shell/SoundControls.h"
#include "shell/WinMain.h"

bool startUpFailed = false;

namespace {

void SetVolumeIfLoaded(platform::SoundBuffer* buffer, int32_t volume) {
    if (buffer != nullptr) buffer->SetVolume(volume);
}

void OpenSound() {
    for (SoundStruct& sound : sounds) InitSoundStruct(&sound, nullptr, SoundKindStatic);
    soundAbsence = SoundAbsence{};
    // Muted: no device, and every record stays empty, which the sound
    // library plays as silence.
    if (!playerSettings.OpensSoundDevice()) return;

    const int32_t result = InitDirectSound(shellState.mainWindow, 0, 0, 2, 44100, 8);
    soundDeviceOpen = result == SX_Ok;
    if (!soundDeviceOpen) {
        // No sound output on this machine: the game plays on as if muted.
        soundAbsence.Tell(result, platform::SoundOutputProblem());
        return;
    }

    for (const SoundFile& file : EffectFiles) {
        const int32_t loaded =
            LoadDirectSound(file.path, &sounds[file.record], platform::DSBCAPS_CTRLVOLUME);
        errorReporter.ReportSoundFileError(loaded, file.path, shellState.mainWindow);
    }
    for (const auto& [music, fileName] :
         {std::pair{&titleMusic, TitleMusicFile}, std::pair{&gameMusic, GameMusicFile}}) {
        const int32_t loaded = LoadDirectSoundStream(fileName, music, platform::DSBCAPS_CTRLVOLUME);
        errorReporter.ReportSoundFileError(loaded, fileName, shellState.mainWindow);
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

    shellState.mainWindow = platform::CreateWindowEx(
        platform::WS_EX_TOPMOST, "Window Class", "Quarnet", platform::WS_POPUP, 0, 0,
        platform::GetSystemMetrics(platform::SM_CXSCREEN),
        platform::GetSystemMetrics(platform::SM_CYSCREEN), instance);
    if (shellState.mainWindow == nullptr) {
        platform::MessageBox(nullptr, "Can\xB4t create window", "Fehler", platform::MB_OK);
        return 0;
    }
    platform::ShowWindow(shellState.mainWindow, showCommand);
    platform::UpdateWindow(shellState.mainWindow);

    const int display = painter.Create(shellState.mainWindow, GameDisplayMode, PaletteFile);
    if (display != PM_Ok) {
        startUpFailed = true;
        errorReporter.ReportPainterError(display, shellState.mainWindow);
        platform::PostMessage(shellState.mainWindow, platform::WM_CLOSE, 0, 0);
    }

    // Without the data folder every file would get a box of its own.
    if (platform::IsFoundForReading("data")) errorReporter.ForgetDataFolderMissing();
    else errorReporter.ReportDataFolderMissing(platform::ReadingPlaces(), shellState.mainWindow);
    if (!painter.paletteProblem.empty())
        errorReporter.ReportPaletteFallback(PaletteFile, painter.paletteProblem,
                                            shellState.mainWindow);

    inputSystem.InitDirectInput(instance, shellState.mainWindow);
    inputSystem.InitMouse(shellState.mainWindow);

    OpenSound();
    soundControls.Apply();

    // Without a display every picture and font load could only fail.
    if (painter.IsCreated()) {
        LoadPictures();
        LoadFonts();
    }

    for (ParticleSystem& exhaust : exhaustEmitters) exhaust.Init(&painter, ExhaustSettings);
    ReserveEffectEmitters();

    // The stars were first placed before the program ran, when the clock read
    // the same every time; placed again now, each start has a sky of its own.
    starfield = Starfield();
    gameState.textAdvanceTime = platform::TimeGetTime();
    return 1;
}
