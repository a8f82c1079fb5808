#include "Simulation.h"

#include "game/GameState.h"
#include "platform/Clock.h"
#include "platform/Host.h"
#include "platform/Sound.h"
#include "shell/GlobalObjects.h"
#include "shell/Intro.h"
#include "core/ShellState.h"
#include "shell/StartUp.h"

void Simulation::UseHeadlessHost() { platform::host::UseHeadless(); }

bool Simulation::Start() {
    startTime = platform::TimeGetTime();
    if (StartUp(nullptr, platform::SW_SHOWDEFAULT) == 0) return false;
    platform::ShowCursor(false);
    ShowSplash();
    MixAudioUpToNow();
    return true;
}

bool Simulation::RunFrame(const std::vector<uint8_t>& keys) {
    if (ended) return false;
    platform::host::ReleaseAllKeys();
    for (uint8_t key : keys) platform::host::SetKey(key, true);
    const uint32_t framesBefore = loop.frames;
    while (loop.frames == framesBefore) {
        const PassOutcome outcome = RunPass(loop);
        if (outcome != PassOutcome::Continue) {
            ended = true;
            break;
        }
    }
    MixAudioUpToNow();
    return !ended;
}

FrameState Simulation::State() const {
    FrameState state{};
    state.frame = loop.frames;
    state.showTitle = showTitle;
    state.scriptIndex = scriptIndex;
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

bool Simulation::SaveScreenshot(const std::string& path) const {
    return painter.SaveScreenshot(path.c_str()) == 1;
}

int Simulation::AudioChannels() const { return platform::DeviceFormat().channels; }

int Simulation::AudioRate() const { return static_cast<int>(platform::DeviceFormat().samplesPerSec); }

void Simulation::MixAudioUpToNow() {
    const uint32_t rate = platform::DeviceFormat().samplesPerSec;
    if (rate == 0) return;
    const uint64_t elapsed = platform::TimeGetTime() - startTime;
    const uint64_t due = elapsed * rate / 1000;
    if (due > mixedFrames) {
        platform::MixFrames(static_cast<uint32_t>(due - mixedFrames), &audio);
        mixedFrames = due;
    }
}
