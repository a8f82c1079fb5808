#include "shell/Intro.h"

#include "core/ShellState.h"
#include "game/Assets.h"
#include "graphics/CellDrawing.h"
#include "shell/AllObjects.h"
#include "shell/Pacing.h"

namespace {

constexpr uint32_t PictureMilliseconds = 2350;
const platform::Rect wholeScreen = {0, 0, 800, 600};

void ShowPicture(const CellGrid& picture, int x, int y) {
    painter.FillRect(&wholeScreen, 0, 0, 0);
    DrawCell(painter, picture, x, y, 0);
    painter.Flip();
}

}  // namespace

void ShowSplash() {
    ShowPicture(LogoPicture, 200, 257);
    if (soundDeviceOpen) {
        errorReporter.ReportSoundFileError(
            LoadDirectSound(StartSoundFile.path, &sounds[StartSoundFile.record], 0),
            StartSoundFile.path, shellState.mainWindow);
    }
    PlayDirectSound(&sounds[SoundStart], 0);
    if (SleepUnlessClosed(PictureMilliseconds)) {
        ShowPicture(QuarnetPicture, 153, 279);
        SleepUnlessClosed(PictureMilliseconds);
    }
    shellState.currentKeys = inputSystem.ReadKeyboard();
}
