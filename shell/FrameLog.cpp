#include "shell/FrameLog.h"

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
    char line[160];
    std::snprintf(line, sizeof line,
                  "%u %s step=%d lives=%d energy=%d score=%d enemies=%d shots=%d emitters=%d",
                  s.frame, s.showTitle ? "title" : "game", s.scriptIndex, s.lives, s.energy,
                  s.score, s.enemies, s.shots, s.emitters);
    return line;
}

FrameLog::~FrameLog() { Close(); }

bool FrameLog::Open(const std::string& path) {
    Close();
    file = std::fopen(path.c_str(), "w");
    return file != nullptr;
}

void FrameLog::Frame(const FrameState& state) {
    if (file != nullptr) std::fprintf(file, "%s\n", FrameLogLine(state).c_str());
}

void FrameLog::ProgramEnds(uint32_t frames) {
    if (file != nullptr) std::fprintf(file, "the program ends after frame %u\n", frames);
}

void FrameLog::Close() {
    if (file != nullptr) std::fclose(file);
    file = nullptr;
}
