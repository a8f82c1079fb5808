// The one pass that presenting on the window-surface path costs our process:
// the 16-bit frame converted and stretched into a 32-bit window picture, on
// the headless host (no X server in the figure).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "support/TwoFrames.h"
#include "video/DrawnChunks.h"
#include "video/LetterboxPainter.h"

using namespace platform;
using bench::FrameChange;
using bench::PairFrame;

namespace {

// Draws the two frames of a pair by turns into one window picture with one painter, so each Draw
// finds the pixels the other frame left there.
void PaintLetterboxed(benchmark::State& state, int windowWidth, int windowHeight,
                      FrameChange change) {
    const std::vector<uint16_t> frames[2] = {PairFrame(change, false), PairFrame(change, true)};
    // What a painter drawing each frame onto black would have noted.
    DrawnChunks drawn[2];
    // Each run becomes a rectangle one row high with its right and bottom edges excluded: pixels
    // 100 to 139 of row 10 are marked as {100, 10, 140, 11}.
    for (int i = 0; i < 2; ++i) {
        drawn[i].FitTo(800, 600, 2);
        bench::ForEachDrawnRun(frames[i], [&](int y, int first, int end) {
            drawn[i].Mark({first, y, end, y + 1});
        });
    }
    std::vector<uint32_t> window(static_cast<size_t>(windowWidth) * windowHeight);
    // The picture only points into the window vector, which must keep its size while the loop
    // runs. Rows follow each other without padding, so a width of 1024 gives a pitch of 4096
    // bytes.
    const PictureView picture{
        window.data(), windowWidth * 4, windowWidth, windowHeight, {16, 8, 0, 0}};
    LetterboxPainter painter;
    size_t shown = 0;
    for (auto _ : state) {
        // One index picks both the pixels and the marks, since marks of the other frame would not
        // describe these pixels.
        const FrameView frame{frames[shown].data(),         800 * 2,      800, 600,
                              {16, 0xF800, 0x07E0, 0x001F}, &drawn[shown]};
        benchmark::DoNotOptimize(painter.Draw(frame, picture, Scaling::FillKeepingAspect));
        benchmark::ClobberMemory();
        shown = 1 - shown;
    }
    // The whole window counts in every iteration, 480000 pixels at 800 x 600, however few of them
    // differ between the frames.
    state.counters["pixels/s"] = benchmark::Counter(static_cast<double>(windowWidth) * windowHeight,
                                                    benchmark::Counter::kIsIterationInvariantRate);
}

// The memory's own limit: a plain copy of the window picture's bytes.
void MemcpyPicture(benchmark::State& state, int width, int height) {
    // The cast comes first so that the whole product is computed in size_t.
    const size_t bytes = static_cast<size_t>(width) * height * sizeof(uint32_t);
    std::vector<uint8_t> from(bytes, 0x12), to(bytes);
    // Letting both pointers escape, with the clobber after each copy, keeps the compiler from
    // dropping copies whose result is never read.
    benchmark::DoNotOptimize(from.data());
    benchmark::DoNotOptimize(to.data());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.counters["pixels/s"] = benchmark::Counter(static_cast<double>(width) * height,
                                                    benchmark::Counter::kIsIterationInvariantRate);
}

void BM_LetterboxPaint_Window800x600(benchmark::State& state) {
    PaintLetterboxed(state, 800, 600, FrameChange::EveryPixel);
}
// 1024 / 800 and 768 / 600 are both 1.28, so the frame is stretched yet fills the window without
// bars.
void BM_LetterboxPaint_FullScreen1024x768(benchmark::State& state) {
    PaintLetterboxed(state, 1024, 768, FrameChange::EveryPixel);
}
void BM_LetterboxPaint_StarsMoved_Window800x600(benchmark::State& state) {
    PaintLetterboxed(state, 800, 600, FrameChange::StarsMoved);
}
void BM_LetterboxPaint_StarsMoved_FullScreen1024x768(benchmark::State& state) {
    PaintLetterboxed(state, 1024, 768, FrameChange::StarsMoved);
}

void BM_LetterboxPaint_Title_Window800x600(benchmark::State& state) {
    PaintLetterboxed(state, 800, 600, FrameChange::Title);
}

void BM_LetterboxPaint_Fight_Window800x600(benchmark::State& state) {
    PaintLetterboxed(state, 800, 600, FrameChange::Fight);
}

void BM_Memcpy_Window800x600x4(benchmark::State& state) { MemcpyPicture(state, 800, 600); }
void BM_Memcpy_FullScreen1024x768x4(benchmark::State& state) { MemcpyPicture(state, 1024, 768); }

}  // namespace

// Benchmarks run in the order they are registered, which puts each full repaint right before the
// plain copy of the same window size.
BENCHMARK(BM_LetterboxPaint_Window800x600);
BENCHMARK(BM_Memcpy_Window800x600x4);
BENCHMARK(BM_LetterboxPaint_FullScreen1024x768);
BENCHMARK(BM_Memcpy_FullScreen1024x768x4);
BENCHMARK(BM_LetterboxPaint_StarsMoved_Window800x600);
BENCHMARK(BM_LetterboxPaint_StarsMoved_FullScreen1024x768);
BENCHMARK(BM_LetterboxPaint_Title_Window800x600);
BENCHMARK(BM_LetterboxPaint_Fight_Window800x600);
