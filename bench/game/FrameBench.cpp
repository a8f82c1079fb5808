// Whole frames against the 25 ms budget: the game frame's logic and drawing
// (GameFrame + DrawPlayScreen) at its worst and in a typical fight, and the
// title frame. The game runs on the headless host with the real pictures and
// the demo script, so run the binary in the build folder (data/ and
// demolevel.qnl beside it). Presenting is not part of these figures: the
// headless flip only swaps the buffers' memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <vector>

#include "Simulation.h"
#include "core/ShellState.h"
#include "effects/EffectPresets.h"
#include "game/GameFrame.h"
#include "game/GameState.h"
#include "game/LevelRecord.h"
#include "game/PlayScreen.h"
#include "graphics/Picture.h"
#include "objects/EnemyKinds.h"
#include "platform/Clock.h"
#include "platform/Host.h"
#include "platform/Input.h"
#include "shell/AllObjects.h"
#include "shell/MainLoop.h"
#include "shell/Pacing.h"

namespace {

// The game started once for every benchmark here: intro, title, then a game.
struct Game {
    Game() {
        platform::host::ResetHeadless();
        started = simulation.Start();
    }

    // A new game from the title, as Space starts it.
    bool NewGameFromTitle() {
        if (shellState.showTitle == 0 && !simulation.RunFrame({platform::DIK_E})) return false;
        return simulation.RunFrame({}) && simulation.RunFrame({platform::DIK_SPACE}) &&
               shellState.showTitle == 0;
    }

    Simulation simulation;
    bool started = false;
};

Game& TheGame() {
    static Game game;
    return game;
}

bool Skip(benchmark::State& state, bool ok, const char* what) {
    if (!ok) state.SkipWithError(what);
    return !ok;
}

void Frame() {
    GameFrame();
    DrawPlayScreen();
}

// ------------------------------------------------------------------ worst case

// What a frame has to move and draw: enemies, shots, large explosions, and
// groups of running emitters (each a spark, a flame and a ship's burst, as
// far as their pools go).
struct Crowd {
    int enemies;
    int shots;
    int explosions;
    int emitterGroups;
};
constexpr Crowd WorstCrowd{79, 299, 29, ExplosionEmitterCount};
// The ship's burst lives longest with 30 + 19.
constexpr int LargestBurstLife = 49;

// The record with both text lines shown and the widest texts: the worst text step.
int WorstTextStep() {
    int best = 0, bestWidth = -1;
    for (int r = 0; r < level.recordCount; ++r) {
        const LevelRecord& record = level.records[r];
        if (!record.text1Shown || !record.text2Shown) continue;
        const int width = record.text1Size + record.text2Size;
        if (width > bestWidth) best = r, bestWidth = width;
    }
    return best;
}

// The enemy types of the demo whose sheets are loaded, so every one is drawn.
std::vector<int> DrawnTypes() {
    std::vector<int> types;
    for (int type = 0; type < LevelTypeCount; ++type) {
        const CellGrid* sprite = EnemySpriteOf(type);
        if (sprite != nullptr && PictureOf(sprite->sheet)->surface != nullptr)
            types.push_back(type);
    }
    return types;
}

template <int N>
void ResetPool(ParticleSystem (&pool)[N]) {
    for (ParticleSystem& emitter : pool) emitter.Reset();
}

template <int N>
int RunningParticles(const ParticleSystem (&pool)[N]) {
    int particles = 0;
    for (const ParticleSystem& emitter : pool) particles += emitter.IsActive() ? emitter.count : 0;
    return particles;
}

int RunningParticles() {
    return RunningParticles(exhaustEmitters) + RunningParticles(sparkEmitters) +
           RunningParticles(explosionEmitters) + RunningParticles(flameEmitters);
}

// Everything a frame changes, saved once and put back before every frame.
struct CrowdWorld {
    Crowd crowd{};
    std::array<Enemy, EnemyCount> savedEnemies;
    ShotTable savedShots;
    ExplosionTable savedExplosions;
    std::array<PowerUp, PowerUpCount> savedPowerUps;
    Zuduzov savedShip;
    int32_t savedScript = 0;
    uint32_t savedTick = 0;

    bool Build(const Crowd& wanted) {
        crowd = wanted;
        Game& game = TheGame();
        if (!game.started || !game.NewGameFromTitle()) return false;
        const std::vector<int> types = DrawnTypes();
        if (types.empty()) return false;

        gameState.scriptIndex = WorstTextStep();
        gameState.scriptTickTime = platform::TimeGetTime();
        zuduzov.x = 60;
        zuduzov.y = 300;
        zuduzov.shotsPerFire = 3;
        zuduzov.megaCharge = 4;
        zuduzov.speedBoost = true;
        zuduzov.boostTimer = 400;

        // Only the crowd: nothing the game or an earlier crowd left.
        std::fill(std::begin(enemies), std::end(enemies), Enemy{});
        shotTable = ShotTable{};
        explosionTable.Clear();
        // Enemies in a grid right of the ship, every one firing at once.
        for (int i = 1; i <= crowd.enemies; ++i) {
            const int type = types[i % types.size()];
            const double x = 200 + (i % 10) * 58;
            const double y = 90 + (i / 10) * 62;
            enemies[i].Init(x, y, 1, 0, type, MoveModeStraight, true, 1);
            enemies[i].wantsToFire = true;
        }
        for (int i = 0; i < crowd.shots; ++i) {
            const bool player = i % 2 == 1;
            shotTable.AddShot(20 + (i * 37) % 760, 85 + (i * 53) % 500, player ? 25 : -15, 0,
                              player ? ShotOwnerPlayer : ShotOwnerEnemy,
                              player ? ShotLaser : ShotJaegerLaser);
        }
        for (int i = 0; i < crowd.explosions; ++i)
            explosionTable.AddExplosion((i * 131) % 650, 80 + (i * 71) % 370, ExplosionLarge);
        for (int i = 0; i < PowerUpCount; ++i)
            powerUps[i].Spawn(100 + i * 65, 120 + i * 40, -3, 0,
                              i % PowerUpKindCount + PowerUpGuns);

        std::copy(std::begin(enemies), std::end(enemies), savedEnemies.begin());
        savedShots = shotTable;
        savedExplosions = explosionTable;
        std::copy(std::begin(powerUps), std::end(powerUps), savedPowerUps.begin());
        savedShip = zuduzov;
        savedScript = gameState.scriptIndex;
        savedTick = gameState.scriptTickTime;
        return true;
    }

    // The emitter groups started, each at the largest count the presets give
    // it; the worst crowd fills every pool.
    void StartEmitters() const {
        ResetPool(sparkEmitters);
        ResetPool(explosionEmitters);
        ResetPool(flameEmitters);
        for (int i = 0; i < std::min(crowd.emitterGroups, SparkEmitterCount); ++i)
            HitSparks(150 + i * 30, 120 + i * 22, 12, 0, 0, 150, 0, LargestHitSparks, 10);
        for (int i = 0; i < std::min(crowd.emitterGroups, FlameEmitterCount); ++i)
            LaunchFlame(300 + i * 40, 200 + i * 30, 5, 0);
        for (int i = 0; i < crowd.emitterGroups && i * 3 < ExplosionEmitterCount; ++i)
            ShipBurst(200 + i * 70, 150 + i * 50, LargestShipBurst, LargestBurstLife);
    }

    void Restore() const {
        std::copy(savedEnemies.begin(), savedEnemies.end(), std::begin(enemies));
        shotTable = savedShots;
        explosionTable = savedExplosions;
        std::copy(savedPowerUps.begin(), savedPowerUps.end(), std::begin(powerUps));
        zuduzov = savedShip;
        gameState.scriptIndex = savedScript;
        gameState.scriptTickTime = savedTick;
        gameState.textAdvanceTime = savedTick;
        shellState.currentKeys = KeyState{};
        StartEmitters();
    }
};

// Times frames of `world`, built for `crowd` when it is not yet.
void CrowdFrames(benchmark::State& state, CrowdWorld& world, const Crowd& crowd) {
    const bool built = world.Build(crowd);
    if (Skip(state, built, "the crowd could not be set up (run in the build folder)")) return;
    FrameState before{};
    int particles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        world.Restore();
        before = TheGame().simulation.State();
        particles = RunningParticles();
        state.ResumeTiming();
        Frame();
    }
    state.counters["enemies"] = before.enemies;
    state.counters["shots"] = before.shots;
    state.counters["emitters"] = before.emitters;
    state.counters["particles"] = particles;
}

void BM_GameFrame_WorstCase(benchmark::State& state) {
    static CrowdWorld world;
    CrowdFrames(state, world, WorstCrowd);
}
BENCHMARK(BM_GameFrame_WorstCase)->Unit(benchmark::kMicrosecond);

// How a frame's cost grows with each kind of crowd alone: enemies, shots,
// emitter groups (up to 6, each a full spark, flame and burst; the text
// step's texts, the ship and its power-ups in all).
void BM_GameFrame_Crowd(benchmark::State& state) {
    static CrowdWorld world;
    CrowdFrames(state, world,
                {static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 0,
                 static_cast<int>(state.range(2))});
}
BENCHMARK(BM_GameFrame_Crowd)
    ->ArgNames({"enemies", "shots", "emitter_groups"})
    ->Args({0, 0, 0})
    ->Args({20, 0, 0})
    ->Args({40, 0, 0})
    ->Args({79, 0, 0})
    ->Args({0, 75, 0})
    ->Args({0, 150, 0})
    ->Args({0, 299, 0})
    ->Args({0, 0, 2})
    ->Args({0, 0, 4})
    ->Args({0, 0, 6})
    ->Unit(benchmark::kMicrosecond);

// ------------------------------------------------------------------ typical

// A player firing and sweeping up and down, as the whole-game tests play.
KeyState FightKeys(int frame) {
    KeyState keys{};
    keys.fire = 1;
    ((frame / 40) % 2 == 0 ? keys.up : keys.down) = 1;
    return keys;
}

std::vector<uint8_t> FightKeyCodes(int frame) {
    return {platform::DIK_LCONTROL, (frame / 40) % 2 == 0 ? platform::DIK_UP : platform::DIK_DOWN};
}

// A fight of the demo, played in stretches: each stretch starts a new game
// at the busiest fight, plays 100 frames through the real loop (the first
// wave comes in), then times the next 200 frames one at a time.
void BM_GameFrame_TypicalFight(benchmark::State& state) {
    constexpr int WarmUpFrames = 100;
    constexpr int TimedFrames = 200;
    Game& game = TheGame();
    if (Skip(state, game.started, "the game could not be started (run in the build folder)"))
        return;
    int frame = TimedFrames;
    int enemiesSeen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (frame == TimedFrames || shellState.showTitle != 0) {
            if (!game.NewGameFromTitle()) {
                state.SkipWithError("no game started");
                break;
            }
            gameState.scriptIndex = BusiestFightRecord();
            gameState.scriptTickTime = platform::TimeGetTime();
            for (int f = 0; f < WarmUpFrames; ++f) game.simulation.RunFrame(FightKeyCodes(f));
            frame = 0;
        }
        shellState.currentKeys = FightKeys(WarmUpFrames + frame);
        platform::host::AdvanceTime(FrameMilliseconds);
        enemiesSeen = std::max(enemiesSeen, game.simulation.State().enemies);
        ++frame;
        state.ResumeTiming();
        Frame();
    }
    state.counters["most_enemies"] = enemiesSeen;
}
BENCHMARK(BM_GameFrame_TypicalFight)->Unit(benchmark::kMicrosecond);

// ------------------------------------------------------------------ title

void BM_TitleFrame(benchmark::State& state) {
    Game& game = TheGame();
    if (Skip(state, game.started, "the game could not be started (run in the build folder)"))
        return;
    if (shellState.showTitle == 0) {
        game.simulation.RunFrame({platform::DIK_E});
        game.simulation.RunFrame({});
    }
    if (Skip(state, shellState.showTitle != 0, "the title could not be reached")) return;
    for (auto _ : state) {
        state.PauseTiming();
        platform::host::AdvanceTime(FrameMilliseconds);
        state.ResumeTiming();
        TitleFrame();
    }
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
