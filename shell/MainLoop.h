// The one loop of the program, a pass at a time, and its end.
#pragma once
#include <cstdint>

struct LoopState {
    bool quitRequested = false;  // Escape on the title
    uintptr_t exitCode = 0;      // wParam of the last message taken
    uint32_t frames = 0;         // frames run so far
    bool spaceRefused = false;   // Space found no level; held on, it asks no more
    bool keysHeldOver = false;   // the keys that ended the game-over phase are still held
    bool keySWasDown = false;    // S was held last frame: one screenshot per press
};

enum class PassOutcome {
    Continue,   // go on with the next pass
    LeaveLoop,  // Escape on the title, or a replay is over: the end sequence follows
    Quit,       // the quit message: the program returns at once
};

// Takes one message if there is one; otherwise runs one frame.
PassOutcome RunPass(LoopState& state);

// The title screen's frame: stars, the title picture, the frame rate, the flip.
void TitleFrame();

// One frame: the title or game frame, the keyboard read, the global keys and
// the wait that makes the frame last 25 ms.
void RunFrame(LoopState& state);

// Once the loop is over (`programEnds`), or when the runner stops a run: the
// recording's end mark and the log's last line. False (said on standard
// error) when the recording or the log could not be written whole.
bool EndOfLoop(const LoopState& state, bool programEnds);

// The closing picture, the wait for Escape and the shut-down.
void EndSequence();
