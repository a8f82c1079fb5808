#include "shell/MainLoop.h"

#include <cstdio>
#include <iostream>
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
#include "shell/AllObjects.h"
#include "shell/FocusPause.h"
#include "shell/FrameLog.h"
#include "shell/GameOver.h"
#include "shell/HighScores.h"
#include "shell/Pacing.h"
#include "shell/PauseSign.h"
#include "shell/PlaySession.h"
#include "shell/PlayerSettings.h"
#include "shell/ScoreBoard.h"
#include "shell/Screenshots.h"
#include "shell/SoundAbsence.h"
#include "shell/SoundControls.h"
#include "shell/TitleTurns.h"
#include "shell/TourStep.h"
#include "shell/VolumeSign.h"

namespace {

const platform::Rect wholeScreen = {0, 0, 800, 600};

void PlayMusic(StreamStruct& music) {
    if (music.buffer != nullptr) music.buffer->Play(0, 0, platform::DSBPLAY_LOOPING);
    PlayDirectSoundStream(&music);
}

void StopGameSounds() {
    StopDirectSoundStream(&gameMusic);
    if (sounds[SoundEngine].buffer != nullptr) sounds[SoundEngine].buffer->Stop();
}

// The shell's signs over what the frame drew, then the flip.
void ShowFrame() {
    volumeSign.Draw(playerSettings.Current().volume, soundControls.Muted());
    painter.Flip();
}

// A game lost to its last life goes on into the game-over phase; E ends a
// game without it.
void PlayFrame() {
    StopDirectSoundStream(&titleMusic);
    PlayMusic(gameMusic);
    const int stepReached = gameState.scriptIndex;
    GameFrame();
    // A game that ended in this frame keeps the frame shown before under GAME
    // OVER: this frame draws the state the end put back.
    if (shellState.showTitle == 1) gameOver.Begin(zuduzov.score, TourStepName(level, stepReached));
    PlayDirectSound(&sounds[SoundEngine], PlayOwnBufferOnly);
    DrawPlayField();
    ShowFrame();
}

void GameOverFrame() {
    StopGameSounds();
    gameOver.Draw();
    ShowFrame();
}

}  // namespace

void TitleFrame() {
    starfield.Update();
    StopGameSounds();
    PlayMusic(titleMusic);
    ClearScreen();
    // The shake and camera a game left behind still shift the stars.
    starfield.Draw(gameState.shakeX, gameState.shakeY, zuduzov.camera, 0);
    if (titleTurns.ShowsList(highScores.IsOpen() && !highScores.Entries().empty()))
        DrawScoreBoard(highScores);
    else DrawCell(painter, SplashPicture, 80, 168, 0);
    fontWhite.DrawNumber(shellState.fps, 1, 1, 16, 16);
    soundAbsence.DrawOnTitle();
    ShowFrame();
    MeasureFrameRate();
}

namespace {

// The game-over phase takes the keys while it runs; the keys that end it act
// on the title only once they are let go.
void HandleGameOverKeys(LoopState& state) {
    gameOver.HandleKeys(shellState.currentKeys, std::cerr);
    if (!gameOver.Active()) {
        state.keysHeldOver = shellState.currentKeys.space || shellState.currentKeys.escape;
        if (gameOver.EnteredTheList()) titleTurns.ListNext();
    }
}

// Acts on the keys by the mode as it is now: a game that ended inside this
// frame already counts as title.
void HandleGlobalKeys(LoopState& state) {
    if (gameOver.Active()) {
        HandleGameOverKeys(state);
        return;
    }
    if (shellState.showTitle == 0) {
        if (shellState.currentKeys.keyE) {
            EndGame();
            shellState.showTitle = 1;
        }
        if (shellState.currentKeys.space && zuduzov.megaCharge >= 4) {
            zuduzov.megaCharge = 0;
            MegaBomb();
        }
    } else if (state.keysHeldOver) {
        state.keysHeldOver = shellState.currentKeys.space || shellState.currentKeys.escape;
    } else {
        if (shellState.currentKeys.space && !state.spaceRefused) {
            shellState.showTitle = 0;
            // A level that cannot be read starts no game, and is told of once
            // until Space is let go.
            if (!NewGame()) {
                shellState.showTitle = 1;
                state.spaceRefused = true;
            }
        }
        if (!shellState.currentKeys.space) state.spaceRefused = false;
        if (shellState.currentKeys.escape) state.quitRequested = true;
    }
}

// A press lasts several frames; a shot each would fill the disk. S is a
// letter of a name while one is typed.
void HandleScreenshotKey(LoopState& state, bool typing) {
    const bool pressed = shellState.currentKeys.keyS && !state.keySWasDown;
    state.keySWasDown = shellState.currentKeys.keyS;
    if (pressed && !typing) TakeScreenshot();
}

// The sound keys, and their sign; M is a letter of a name while one is typed.
void HandleSoundKeys(bool typing) {
    KeyState keys = shellState.currentKeys;
    if (typing) keys.mute = 0;
    if (soundControls.HandleKeys(keys)) volumeSign.Show();
}

// A frame the player's pause holds: the sign, and the keys that still act
// (the pause key, the sound keys, S).
void PausedFrame(LoopState& state) {
    pauseSign.Draw();
    ShowFrame();
    focusPause.HandlePauseKey(shellState.currentKeys);
    HandleSoundKeys(false);
    HandleScreenshotKey(state, false);
}

// Alt+Enter and resizing are taken by the platform; what they leave is remembered.
void RememberWindowChoice() {
    playerSettings.ChangeFullScreen(platform::IsFullScreen());
    WindowSize size;
    platform::GetWindowedSize(&size.width, &size.height);
    playerSettings.ChangeWindowSize(size);
}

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
        // The keyboard is read so it comes back with the window; while the
        // window is away nothing acts.
        shellState.currentKeys = playSession.ReadKeys();
        if (focusPause.PausedByPlayer()) PausedFrame(state);
        ++state.frames;
        playSession.EndFrame(CurrentFrameState(state.frames));
        WaitForFrameEnd(frameStart);
        return;
    }
    pauseSign.Forget();
    const bool typing = gameOver.AsksName();
    if (gameOver.Active()) GameOverFrame();
    else if (shellState.showTitle == 0) PlayFrame();
    else TitleFrame();
    shellState.currentKeys = playSession.ReadKeys();
    inputSystem.PollMouse();
    HandleGlobalKeys(state);
    HandleScreenshotKey(state, typing);
    focusPause.HandlePauseKey(shellState.currentKeys);
    HandleSoundKeys(typing);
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
        shellState.currentKeys.escape = 0;
        while (!shellState.currentKeys.escape && !platform::IsWindowClosing()) {
            shellState.currentKeys = inputSystem.ReadKeyboard();
            if (!shellState.currentKeys.escape) platform::Sleep(1);
        }
    }

    inputSystem.ReleaseKeyboard();
    inputSystem.ReleaseMouse();
    ReleaseAssets();
    fontYellow.Release();
    fontWhite.Release();
    painter.Destroy();
    platform::PostMessage(shellState.mainWindow, platform::WM_CLOSE, 0, 0);
}
