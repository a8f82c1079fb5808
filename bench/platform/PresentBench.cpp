// The one pass that presenting on the window-surface path costs our process:
// the 16-bit frame converted and stretched into a 32-bit window picture, on
// the headless host (no X server in the figure).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "LetterboxPainter.h"

using namespace platform;

namespace {

void PaintLetterboxed(benchmark::State& state, int windowWidth, int windowHeight) {
    std::vector<uint16_t> frame(800 * 600);
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = static_cast<uint16_t>(i * 2654435761u >> 16);
    std::vector<uint32_t> window(static_cast<size_t>(windowWidth) * windowHeight);
    const FrameView frameView{frame.data(), 800 * 2, 800, 600, {16, 0xF800, 0x07E0, 0x001F}};
    const PictureView picture{
        window.data(), windowWidth * 4, windowWidth, windowHeight, {16, 8, 0, 0}};
    LetterboxPainter painter;
    for (auto _ : state) {
        painter.Draw(frameView, picture, Scaling::FillKeepingAspect);
        benchmark::DoNotOptimize(window.data());
        benchmark::ClobberMemory();
    }
    state.counters["pixels/s"] = benchmark::Counter(static_cast<double>(windowWidth) * windowHeight,
                                                    benchmark::Counter::kIsIterationInvariantRate);
}

// The memory's own limit: a plain copy of the window picture's bytes.
void MemcpyPicture(benchmark::State& state, int width, int height) {
    const size_t bytes = static_cast<size_t>(width) * height * sizeof(uint32_t);
    std::vector<uint8_t> from(bytes, 0x12), to(bytes);
    benchmark::DoNotOptimize(from.data());
    benchmark::DoNotOptimize(to.data());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.counters["pixels/s"] = benchmark::Counter(static_cast<double>(width) * height,
                                                    benchmark::Counter::kIsIterationInvariantRate);
}

void BM_LetterboxPaint_Window800x600(benchmark::State& state) { PaintLetterboxed(state, 800, 600); }
void BM_LetterboxPaint_FullScreen1024x768(benchmark::State& state) {
    PaintLetterboxed(state, 1024, 768);
}

void BM_Memcpy_Window800x600x4(benchmark::State& state) { MemcpyPicture(state, 800, 600); }
void BM_Memcpy_FullScreen1024x768x4(benchmark::State& state) { MemcpyPicture(state, 1024, 768); }

}  // namespace

BENCHMARK(BM_LetterboxPaint_Window800x600);
BENCHMARK(BM_Memcpy_Window800x600x4);
BENCHMARK(BM_LetterboxPaint_FullScreen1024x768);
BENCHMARK(BM_Memcpy_FullScreen1024x768x4);
