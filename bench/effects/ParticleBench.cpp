// The particle worst case against the 25 ms frame: all 52 emitters running
// with their largest counts, updated and drawn once per iteration.
#include <benchmark/benchmark.h>

#include "effects/EffectPresets.h"
#include "effects/ParticleSystem.h"
#include "graphics/Painter.h"
#include "platform/Host.h"
#include "platform/Window.h"

namespace {

constexpr int EffectEmitters = 20 + 20 + 10;

struct ParticleWorld {
    ParticleWorld() {
        platform::host::ResetHeadless();
        platform::WindowClass windowClass;
        windowClass.procedure = platform::DefWindowProc;
        windowClass.className = "Bench Class";
        platform::RegisterWindowClass(windowClass);
        window = platform::CreateWindowEx(0, "Bench Class", "Bench", platform::WS_POPUP, 0, 0, 800,
                                          600, nullptr);
        created = painter.Create(window, {600, 800, 16}, "no palette.bmp") == PM_Ok;
    }

    // Effect emitters are restarted before they die out, so every frame
    // carries the full load; the exhausts rebirth their particles as in play.
    void Start() {
        for (int i = 0; i < 2; ++i) {
            EmitterSettings trail = ExhaustSettings;
            trail.x = 100;
            trail.y = 300 + 10 * i;
            exhaust[i].Init(&painter, trail);
        }
        for (int i = 0; i < EffectEmitters; ++i)
            effects[i].Init(&painter, {.x = 400,
                                       .y = 300,
                                       .speedX = 10 - i % 20,
                                       .speedY = 10 - i % 7,
                                       .life = 40,
                                       .sizeX = 2,
                                       .sizeY = 2,
                                       .spread = 124,
                                       .count = LargestShipBurst,
                                       .start = {255, 255, 0},
                                       .end = {200, 0, 0},
                                       .mode = i % 2});
    }

    int Frame() {
        int particles = 0;
        for (int i = 0; i < 2; ++i) {
            exhaust[i].Update(106, 315 + 10 * i, true);
            exhaust[i].Draw(0, 0);
            particles += exhaust[i].count;
        }
        for (ParticleSystem& emitter : effects) {
            if (!emitter.IsActive()) continue;
            emitter.Update(0, 0, false);
            if (emitter.IsActive()) emitter.Draw(0, 0);
            particles += emitter.count;
        }
        return particles;
    }

    platform::WindowHandle window = nullptr;
    Painter painter;
    bool created = false;
    ParticleSystem exhaust[2];
    ParticleSystem effects[EffectEmitters];
};

void BM_ParticleWorstCaseFrame(benchmark::State& state) {
    static ParticleWorld world;
    if (!world.created) {
        state.SkipWithError("the painter could not be created");
        return;
    }
    int frame = 0, particles = 0;
    for (auto _ : state) {
        // With life 40 the first particle dies after 33 updates at the earliest
        // (mode 0: 40 - 10 + 0, plus 3 to fade), so restarting every 20 keeps
        // every count at its largest.
        if (frame++ % 20 == 0) {
            state.PauseTiming();
            world.Start();
            state.ResumeTiming();
        }
        particles = world.Frame();
        benchmark::DoNotOptimize(particles);
    }
    state.counters["particles"] = particles;
}
BENCHMARK(BM_ParticleWorstCaseFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
