#include "shell/Intro.h"

#include "core/ShellState.h"
#include "game/Assets.h"
#include "graphics/CellDrawing.h"
#include "platform/Input.h"
#include "shell/AllObjects.h"
#include "shell/Pacing.h"
#include "shell/SoundFadeOut.h"

namespace {

constexpr uint32_t PictureMilliseconds = 2350;
// Long enough to end the start sound without a click, too short to hear as a fade.
constexpr uint32_t SkippedSoundFadeMilliseconds = 40;
constexpr uint32_t UntilLetGo = UINT32_MAX;
const platform::Rect wholeScreen = {0, 0, 800, 600};

void ShowPicture(const CellGrid& picture, int x, int y) {
    painter.FillRect(&wholeScreen, 0, 0, 0);
    DrawCell(painter, picture, x, y, 0);
    painter.Flip();
}

bool SkipKeyHeld() {
    return inputSystem.AnyKeyHeld(
        {platform::DIK_SPACE, platform::DIK_RETURN, platform::DIK_ESCAPE});
}

// A press skips: a key already held when the intro begins (or the window comes
// to the front) counts only once it is let go and pressed again.
class SkipPress {
public:
    bool Seen() {
        const bool held = SkipKeyHeld();
        if (!held) released = true;
        return held && released;
    }

private:
    bool released = false;
};

// The start sound fades out at once; the title waits until the key is let go,
// so the Space or Escape that skipped does not start a game or leave.
void EndSkippedIntro() {
    FadeOutSound(sounds[SoundStart], SkippedSoundFadeMilliseconds);
    SleepUnlessInterrupted(UntilLetGo, [] { return !SkipKeyHeld(); });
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
    SkipPress skip;
    const auto skipped = [&skip] { return skip.Seen(); };
    SleepEnd end = SleepUnlessInterrupted(PictureMilliseconds, skipped);
    if (end == SleepEnd::TimeUp) {
        ShowPicture(QuarnetPicture, 153, 279);
        end = SleepUnlessInterrupted(PictureMilliseconds, skipped);
    }
    if (end == SleepEnd::Interrupted) EndSkippedIntro();
    shellState.currentKeys = inputSystem.ReadKeyboard();
}
