// The real game code driven frame by frame on the headless host: a virtual
// clock (the frame pacing makes every frame last 25 ms of it), keys from the
// caller, audio mixed in step with the clock. The same keys give the same
// frames, byte for byte.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "shell/FrameLog.h"
#include "shell/MainLoop.h"

class Simulation {
public:
    // Selects the headless host. Call it first thing in main, before any
    // other platform call.
    static void UseHeadlessHost();

    // Start-up and the intro. False when start-up fails.
    bool Start();
    // Not a key: in `keys`, the game's window is in the background for the frame.
    static constexpr uint8_t WindowAway = 0xFF;

    // One frame with `keys` held (messages in the queue are taken first).
    // False once the program would end: Escape on the title, the quit
    // message, or the end of a replay; the recording and the log are closed then.
    bool RunFrame(const std::vector<uint8_t>& keys);

    // Stops a run that has not ended: the recording gets its end mark, the
    // log is closed.
    void Stop();

    FrameState State() const;
    // The shown screen through the game's own screenshot writer.
    bool SaveScreenshot(const std::string& path) const;
    // Everything the sound device has played since Start, 16-bit interleaved.
    const std::vector<int16_t>& Audio() const { return audio; }
    // Forgets the audio kept so far; long runs that do not need it stay small.
    void ClearAudio() { audio.clear(); }
    int AudioChannels() const;
    int AudioRate() const;

private:
    void MixAudioUpToNow();

    LoopState loop;
    bool ended = false;
    bool sentAway = false;  // the window was put in the background by WindowAway
    uint32_t startTime = 0;
    uint64_t mixedFrames = 0;
    std::vector<int16_t> audio;
};

// The first record of the demo's busiest fight (the most enemies a wave):
// where the benchmarks and the allocation count play.
int BusiestFightRecord();
