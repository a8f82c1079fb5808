/*
 * Steps the game one counted frame at a time and collects the sound that falls due on the virtual
 * clock. Start resets the globals and must succeed before RunFrame is used; RunFrame sets the
 * keys, runs passes of the main loop and mixes audio. The ended flag joins RunFrame and Stop, so
 * that EndOfLoop is called once for a run.
 */
#include "Simulation.h"

#include <algorithm>

#include "platform/Clock.h"
#include "platform/Host.h"
#include "platform/Sound.h"
#include "shell/AllObjects.h"
#include "shell/WinMain.h"

void Simulation::UseHeadlessHost() { platform::host::UseHeadless(); }

bool Simulation::Start() {
    // A run starts from the program's start state, whatever ran before it in
    // this process; start-up places the star field on the virtual clock, so
    // every run is the same.
    ResetGlobals();
    // Taken before StartProgram, so time that passes on the clock during start-up gets its audio
    // too.
    startTime = platform::HostTime();
    if (!StartProgram(nullptr, platform::SW_SHOWDEFAULT)) return false;
    MixAudioUpToNow();
    return true;
}

bool Simulation::RunFrame(const std::vector<uint8_t>& keys) {
    if (ended) return false;
    // Keys left out of this frame's list must be up, so the list replaces the previous one instead
    // of adding to it.
    platform::host::ReleaseAllKeys();
    bool away = false;
    for (uint8_t key : keys) {
        if (key == WindowAway) away = true;
        else platform::host::SetKey(key, true);
    }
    // The window's place is left alone unless the keys move it.
    if (away || sentAway) platform::host::SetForeground(!away);
    // Remembered so that the first frame without WindowAway brings the window back, after which
    // the foreground is left alone.
    sentAway = away;
    const uint32_t framesBefore = loop.frames;
    // A pass may return without having counted a frame, so passes repeat until the counter moves
    // or the program ends.
    while (loop.frames == framesBefore) {
        const PassOutcome outcome = RunPass(loop);
        if (outcome != PassOutcome::Continue) {
            ended = true;
            EndOfLoop(loop, true);
            break;
        }
    }
    MixAudioUpToNow();
    return !ended;
}

void Simulation::Stop() {
    if (!ended) EndOfLoop(loop, false);
    ended = true;
}

FrameState Simulation::State() const { return CurrentFrameState(loop.frames); }

bool Simulation::SaveScreenshot(const std::string& path) const {
    return painter.SaveScreenshot(path.c_str()) == 1;
}

int Simulation::AudioChannels() const { return platform::DeviceFormat().channels; }

int Simulation::AudioRate() const {
    return static_cast<int>(platform::DeviceFormat().samplesPerSec);
}

void Simulation::MixAudioUpToNow() {
    const uint32_t rate = platform::DeviceFormat().samplesPerSec;
    if (rate == 0) return;
    const uint64_t elapsed = platform::HostTime() - startTime;
    // Computed from the whole elapsed time, so fractions don't pile up. At 44,100 Hz, 25 ms is
    // 1102.5 frames: the first call mixes 1102 and the next 1103, which makes 2205.
    const uint64_t due = elapsed * rate / 1000;
    if (due > mixedFrames) {
        platform::MixFrames(static_cast<uint32_t>(due - mixedFrames), &audio);
        mixedFrames = due;
    }
}

int BusiestFightRecord() {
    // Starting at -1 lets a fight without enemies be chosen. On a tie the earlier record stays,
    // and with no fight at all the result is 0.
    int best = 0, bestCount = -1;
    for (int r = 0; r < level.recordCount; ++r) {
        const LevelRecord& record = level.records[r];
        if (record.isTextStep) continue;
        int count = 0;
        for (int type = 0; type < LevelTypeCount; ++type)
            count += std::max(0, record.typeCount[type]);
        if (count > bestCount) best = r, bestCount = count;
    }
    return best;
}
