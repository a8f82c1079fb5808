#include "shell/MainLoop.h"

#include <cstdio>

#include "game/GameEvents.h"
#include "game/GameFrame.h"
#include "objects/PlayScreen.h"
#include "platform/Clock.h"
#include "shell/Assets.h"
#include "shell/FrameRate.h"
#include "shell/GlobalObjects.h"
#include "shell/Pacing.h"
#include "shell/Screenshots.h"
#include "shell/ShellState.h"

namespace {

const platform::Rect wholeScreen = {0, 0, 800, 600};

void PlayMusic(StreamStruct& music) {
    if (music.buffer != nullptr) music.buffer->Play(0, 0, platform::DSBPLAY_LOOPING);
    PlayDirectSoundStream(&music);
}

void PlayFrame() {
    StopDirectSoundStream(&titleMusic);
    PlayMusic(gameMusic);
    GameFrame();
    PlayDirectSound(&sounds[SoundEngine], PlayOwnBufferOnly);
    DrawPlayScreen();
}

}  // namespace

void TitleFrame() {
    starfield.Update();
    StopDirectSoundStream(&gameMusic);
    if (sounds[SoundEngine].buffer != nullptr) sounds[SoundEngine].buffer->Stop();
    PlayMusic(titleMusic);
    ClearScreen();
    starfield.Draw();
    painter.Blit(bSplash.surface, 80, 168, 640, 263, 640, 263, 0, 0, 0, 1);
    std::snprintf(numberText, sizeof numberText, "%d", fps);
    fontWhite.DrawText(numberText, 1, 1, 16, 16);
    painter.Flip();
    MeasureFrameRate();
}

namespace {

// Acts on the keys by the mode as it is now: a game that ended inside this
// frame already counts as title.
void HandleGlobalKeys(LoopState& state) {
    if (showTitle == 0) {
        if (currentKeys.keyE) {
            EndGame();
            showTitle = 1;
        }
        if (currentKeys.space && zuduzov.megaCharge >= 4) {
            zuduzov.megaCharge = 0;
            MegaBomb();
        }
    } else {
        if (currentKeys.space && !state.spaceRefused) {
            showTitle = 0;
            // A level that cannot be read starts no game, and is told of once
            // until Space is let go.
            if (!NewGame()) {
                showTitle = 1;
                state.spaceRefused = true;
            }
        }
        if (!currentKeys.space) state.spaceRefused = false;
        if (currentKeys.escape) state.quitRequested = true;
    }
    if (currentKeys.keyS) TakeScreenshot();
}

}  // namespace

PassOutcome RunPass(LoopState& state) {
    if (state.quitRequested) return PassOutcome::LeaveLoop;
    platform::Message message;
    if (platform::PeekMessage(&message)) {
        state.exitCode = message.wParam;
        if (message.message == platform::WM_QUIT) return PassOutcome::Quit;
        platform::TranslateMessage(&message);
        platform::DispatchMessage(&message);
        return PassOutcome::Continue;
    }
    RunFrame(state);
    return PassOutcome::Continue;
}

void RunFrame(LoopState& state) {
    const uint32_t frameStart = platform::TimeGetTime();
    if (showTitle == 0)
        PlayFrame();
    else
        TitleFrame();
    currentKeys = inputSystem.ReadKeyboard();
    inputSystem.PollMouse();
    HandleGlobalKeys(state);
    WaitForFrameEnd(frameStart);
    ++state.frames;
}

void EndSequence() {
    painter.FillRect(&wholeScreen, 0, 0, 0);
    painter.Blit(bSplashEnd.surface, 80, 100, 640, 400, 640, 400, 0, 0, 0, 1);
    painter.Flip();
    StopDirectSoundStream(&titleMusic);

    // The wait for Escape also ends when the window is closed.
    if (SleepUnlessClosed(1000)) {
        currentKeys.escape = 0;
        while (!currentKeys.escape && !platform::IsWindowClosing()) {
            currentKeys = inputSystem.ReadKeyboard();
            if (!currentKeys.escape) platform::Sleep(1);
        }
    }

    inputSystem.ReleaseKeyboard();
    inputSystem.ReleaseMouse();
    ReleaseAssets();
    fontYellow.Release();
    fontWhite.Release();
    painter.Destroy();
    platform::PostMessage(mainWindow, platform::WM_CLOSE, 0, 0);
}
