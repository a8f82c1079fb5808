// A line per frame of what the game's state is: the runner's log and the
// check a recording keeps of every frame are made from it, so a replay can be
// compared with the game that was recorded.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

struct FrameState {
    uint32_t frame;
    int showTitle;
    int scriptIndex;
    int lives;
    int energy;
    int score;
    int enemies;   // slots in use
    int shots;     // shots in flight
    int emitters;  // particle emitters running, the exhaust included
};

// The state after `frames` frames have run.
FrameState CurrentFrameState(uint32_t frames);
// "12 game step=3 lives=3 energy=100 score=60 enemies=2 shots=1 emitters=4"
std::string FrameLogLine(const FrameState& state);

// The log file, when one is asked for: a line after every frame and one when
// the program ends.
class FrameLog {
public:
    ~FrameLog();
    bool Open(const std::string& path);
    void Frame(const FrameState& state);
    void ProgramEnds(uint32_t frames);
    void Close();

private:
    std::FILE* file = nullptr;
};

extern FrameLog frameLog;
