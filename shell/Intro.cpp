#include "shell/Intro.h"

#include "shell/Assets.h"
#include "shell/GlobalObjects.h"
#include "shell/Pacing.h"
#include "shell/ShellState.h"

namespace {

constexpr uint32_t PictureMilliseconds = 2350;
const platform::Rect wholeScreen = {0, 0, 800, 600};

void ShowPicture(const Picture& picture, int x, int y, int width, int height) {
    painter.FillRect(&wholeScreen, 0, 0, 0);
    painter.Blit(picture.surface, x, y, width, height, width, height, 0, 0, 0, 1);
    painter.Flip();
}

}  // namespace

void ShowSplash() {
    ShowPicture(bLogo, 200, 257, 400, 86);
    if (soundDeviceOpen) {
        constexpr const char* fileName = "data\\startsound2.qnw";
        errorReporter.ReportSoundFileError(LoadDirectSound(fileName, &sounds[SoundStart], 0),
                                           fileName, mainWindow);
    }
    PlayDirectSound(&sounds[SoundStart], 0);
    if (SleepUnlessClosed(PictureMilliseconds)) {
        ShowPicture(bQuarnet, 153, 279, 494, 42);
        SleepUnlessClosed(PictureMilliseconds);
    }
    currentKeys = inputSystem.ReadKeyboard();
}
