/*
 * Takes a snapshot of the game's counters, formats it as one line of text and writes such lines to
 * a file. Until Open has succeeded, Frame and ProgramEnds write nothing and Close reports success.
 * The first write error is kept in `failure`, which stops later writes and is what Close reports
 * at the end.
 */
#include "shell/FrameLog.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "core/ShellState.h"
#include "game/GameState.h"
#include "shell/AllObjects.h"

FrameLog frameLog;

FrameState CurrentFrameState(uint32_t frames) {
    FrameState state{};
    state.frame = frames;
    state.showTitle = shellState.showTitle;
    state.scriptIndex = gameState.scriptIndex;
    state.lives = zuduzov.lives;
    state.energy = zuduzov.energy;
    state.score = zuduzov.score;
    // Counting starts at slot 1, for the shots below too, so slot 0 never appears in the totals.
    for (int i = 1; i < EnemyCount; ++i) state.enemies += enemies[i].inactive ? 0 : 1;
    for (int i = 1; i < ShotTable::SlotCount; ++i) state.shots += shotTable.slots[i].active ? 1 : 0;
    auto countRunning = [&state](const ParticleSystem* emitters, int count) {
        for (int i = 0; i < count; ++i) state.emitters += emitters[i].IsActive() ? 1 : 0;
    };
    countRunning(exhaustEmitters, 2);
    countRunning(sparkEmitters, SparkEmitterCount);
    countRunning(explosionEmitters, ExplosionEmitterCount);
    countRunning(flameEmitters, FlameEmitterCount);
    return state;
}

std::string FrameLogLine(const FrameState& s) {
    // With 32-bit ints the longest line has 147 characters: 10 for the frame, 5 for "title", 77
    // for seven numbers and the rest labels and spaces. A new field needs this sum done again,
    // since snprintf cuts off what does not fit.
    char line[160];
    std::snprintf(line, sizeof line,
                  "%u %s step=%d lives=%d energy=%d score=%d enemies=%d shots=%d emitters=%d",
                  s.frame, s.showTitle ? "title" : "game", s.scriptIndex, s.lives, s.energy,
                  s.score, s.enemies, s.shots, s.emitters);
    return line;
}

FrameLog::~FrameLog() {
    if (file != nullptr) std::fclose(file);
}

bool FrameLog::Open(const std::string& path_, Creation creation, std::string* error) {
    if (file != nullptr) std::fclose(file);
    path = path_;
    failure = 0;
    // The "x" makes the existence check and the creation one step, so a file that appears in
    // between is not overwritten either.
    file = std::fopen(path.c_str(), creation == Creation::NewFileOnly ? "wx" : "w");
    // A device (the terminal, /dev/null) holds no file that could be lost.
    struct stat existing = {};
    if (file == nullptr && errno == EEXIST && stat(path.c_str(), &existing) == 0 &&
        S_ISCHR(existing.st_mode))
        file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        *error = path + (errno == EEXIST ? ": exists already; the log never overwrites a file"
                                         : std::string(": the log cannot be created (") +
                                               std::strerror(errno) + ")");
        return false;
    }
    // A line at a time, so the log of a game that is killed is whole.
    std::setvbuf(file, nullptr, _IOLBF, BUFSIZ);
    return true;
}

void FrameLog::Frame(const FrameState& state) {
    // Without a log, no line is made: a frame allocates nothing.
    if (file != nullptr) WriteLine(FrameLogLine(state));
}

void FrameLog::ProgramEnds(uint32_t frames) {
    WriteLine("the program ends after frame " + std::to_string(frames));
}

void FrameLog::WriteLine(const std::string& line) {
    if (file == nullptr || failure != 0) return;
    // Cleared first, so an old value is not taken for the reason. A failure that sets no errno is
    // recorded as EIO, which keeps `failure` from staying 0.
    errno = 0;
    if (std::fprintf(file, "%s\n", line.c_str()) < 0 || std::fflush(file) != 0) {
        failure = errno != 0 ? errno : EIO;
        std::fprintf(stderr, "QuarnetDemo: %s: the log cannot be written (%s); the game plays on\n",
                     path.c_str(), std::strerror(failure));
    }
}

bool FrameLog::Close(std::string* error) {
    if (file == nullptr) return true;
    // Closing can still fail on buffered data, so its result counts too, but an earlier write
    // error keeps its place as the reason.
    if (std::fclose(file) != 0 && failure == 0) failure = errno;
    file = nullptr;
    if (failure == 0) return true;
    *error = path + ": the log could not be written completely (" + std::strerror(failure) + ")";
    return false;
}

void FrameLog::Discard() {
    // Nothing is removed without an open file, so a log that Open refused because it existed
    // already stays on the disk.
    if (file == nullptr) return;
    std::fclose(file);
    file = nullptr;
    std::remove(path.c_str());
}
