#include "shell/MainLoop.h"

#include <cstdio>
#include <string>

#include "core/FrameRate.h"
#include "core/ShellState.h"
#include "game/Assets.h"
#include "game/GameEvents.h"
#include "game/GameFrame.h"
#include "game/GameState.h"
#include "game/PlayScreen.h"
#include "graphics/CellDrawing.h"
#include "platform/Clock.h"
#include "shell/FocusPause.h"
#include "shell/FrameLog.h"
#include "shell/GlobalObjects.h"
#include "shell/Pacing.h"
#include "shell/PlaySession.h"
#include "shell/PlayerSettings.h"
#include "shell/Screenshots.h"
#include "shell/SoundAbsence.h"
#include "shell/SoundControls.h"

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
    // The shake and camera a game left behind still shift the stars.
    starfield.Draw(shakeX, shakeY, zuduzov.camera);
    DrawCell(painter, SplashPicture, 80, 168, 0);
    std::snprintf(numberText, sizeof numberText, "%d", fps);
    fontWhite.DrawText(numberText, 1, 1, 16, 16);
    soundAbsence.DrawOnTitle();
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
    // A press lasts several frames; a shot each would fill the disk.
    if (currentKeys.keyS && !state.keySWasDown) TakeScreenshot();
    state.keySWasDown = currentKeys.keyS;
}

// Alt+Enter is taken by the platform; the choice it leaves is remembered.
void RememberWindowChoice() { playerSettings.ChangeFullScreen(platform::IsFullScreen()); }

}  // namespace

PassOutcome RunPass(LoopState& state) {
    if (state.quitRequested || playSession.ReplayOver()) return PassOutcome::LeaveLoop;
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
    const uint32_t frameStart = platform::HostTime();
    if (focusPause.Holds()) {
        // The keyboard is read so it comes back with the window; nothing acts.
        currentKeys = playSession.ReadKeys();
        ++state.frames;
        playSession.EndFrame(CurrentFrameState(state.frames));
        WaitForFrameEnd(frameStart);
        return;
    }
    if (showTitle == 0) PlayFrame();
    else TitleFrame();
    currentKeys = playSession.ReadKeys();
    inputSystem.PollMouse();
    HandleGlobalKeys(state);
    soundControls.HandleKeys(currentKeys);
    RememberWindowChoice();
    ++state.frames;
    const FrameState outcome = CurrentFrameState(state.frames);
    playSession.EndFrame(outcome);
    frameLog.Frame(outcome);
    WaitForFrameEnd(frameStart);
}

bool EndOfLoop(const LoopState& state, bool programEnds) {
    // A replay of a run that was stopped rather than ended stops the same way.
    const bool ends = programEnds && !playSession.ReplayOfAStoppedRunIsOver();
    std::string error;
    const bool recorded = playSession.Finish(ends, &error);
    if (!recorded) std::fprintf(stderr, "QuarnetDemo: %s\n", error.c_str());
    if (ends) frameLog.ProgramEnds(state.frames);
    const bool logged = frameLog.Close(&error);
    if (!logged) std::fprintf(stderr, "QuarnetDemo: %s\n", error.c_str());
    return recorded && logged;
}

void EndSequence() {
    painter.FillRect(&wholeScreen, 0, 0, 0);
    DrawCell(painter, SplashEndPicture, 80, 100, 0);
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
