#include "shell/StartUp.h"

#include <utility>

#include "game/GameState.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "shell/Assets.h"
#include "shell/GlobalObjects.h"
#include "shell/ShellState.h"
#include "shell/WinMain.h"

namespace {

struct SoundFile {
    int record;
    const char* fileName;
};

// Loading order of the effects; the start sound is the intro's own.
constexpr SoundFile soundFiles[] = {
    {SoundLaser, "data\\laser.qnw"},         {SoundShipHit, "data\\lazerzap.qnw"},
    {SoundExplosion, "data\\lightnng.qnw"},  {SoundRocket, "data\\rakete.qnw"},
    {SoundJaegerShot, "data\\jaegerschuss.qnw"}, {SoundEnemyShot, "data\\schrauberschuss.qnw"},
    {SoundKamikaze, "data\\kamika.qnw"},     {SoundMegaBomb, "data\\megabomb.qnw"},
    {SoundBeep, "data\\beepkrass.qnw"},      {SoundText, "data\\text.qnw"},
    {SoundEngine, "data\\antrieb1.qnw"},
};

void SetVolumeIfLoaded(platform::SoundBuffer* buffer, int32_t volume) {
    if (buffer != nullptr) buffer->SetVolume(volume);
}

void OpenSound() {
    for (SoundStruct& sound : sounds) InitSoundStruct(&sound, nullptr, SoundKindStatic);

    const int32_t result = InitDirectSound(mainWindow, 0, 0, 2, 44100, 8);
    soundDeviceOpen = result == SX_Ok;
    if (!soundDeviceOpen) {
        startUpFailed = true;
        errorReporter.ReportSoundError(result, mainWindow);
        platform::PostMessage(mainWindow, platform::WM_CLOSE, 0, 0);
        return;   // every load could only fail now; the program is closing
    }

    for (const SoundFile& file : soundFiles) {
        const int32_t loaded =
            LoadDirectSound(file.fileName, &sounds[file.record], platform::DSBCAPS_CTRLVOLUME);
        errorReporter.ReportSoundFileError(loaded, file.fileName, mainWindow);
    }
    for (const auto& [music, fileName] : {std::pair{&titleMusic, "data\\menuemusik.qnw"},
                                          std::pair{&gameMusic, "data\\spielmusik.qnw"}}) {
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

    const int display = painter.Create(mainWindow, displayMode, "data\\bPalette.bmp");
    if (display != PM_Ok) {
        startUpFailed = true;
        errorReporter.ReportPainterError(display, mainWindow);
        platform::PostMessage(mainWindow, platform::WM_CLOSE, 0, 0);
    }

    // Without the data folder every file would get a box of its own.
    if (platform::IsFoundForReading("data"))
        errorReporter.ForgetDataFolderMissing();
    else
        errorReporter.ReportDataFolderMissing(platform::ReadingPlaces(), mainWindow);

    inputSystem.InitDirectInput(instance, mainWindow);
    inputSystem.InitMouse(mainWindow);

    OpenSound();

    // Without a display every picture and font load could only fail.
    if (painter.IsCreated()) {
        LoadPictures();
        LoadFonts();
    }

    for (ParticleSystem& exhaust : exhaustEmitters)
        exhaust.Init(&painter, 0, 0, -10, 0, 1, 2, 2, 1, 150, 255, 255, 255, 0, 0, 255, 0);

    // The stars were first placed before the program ran, when the clock read
    // the same every time; placed again now, each start has a sky of its own.
    starfield = Starfield();
    textAdvanceTime = platform::TimeGetTime();
    return 1;
}
