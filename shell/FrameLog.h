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
// the program ends, each written out at once. A write that fails (a full
// disk) is told on standard error when it first happens; the log keeps what
// it holds and takes no more.
class FrameLog {
public:
    // The program's log is a new file, as a recording is, or a device such
    // as the terminal; the runner's replaces its last one.
    enum class Creation { NewFileOnly, ReplaceAny };

    ~FrameLog();
    // False, with `error` naming the file and the reason, when it cannot be
    // created (or exists already, for a new file only).
    bool Open(const std::string& path, Creation creation, std::string* error);
    void Frame(const FrameState& state);
    void ProgramEnds(uint32_t frames);
    // False, with the reason, when any line could not be written.
    bool Close(std::string* error);
    // Closes and removes the log this run created (the run does not start).
    void Discard();

private:
    void WriteLine(const std::string& line);

    std::FILE* file = nullptr;
    std::string path;
    int failure = 0;  // errno of the first write that failed, or 0
};

extern FrameLog frameLog;
