// The drawing primitives as the game calls them, beside a plain copy of the
// same bytes. Rates are pixels per second.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "graphics/BitmapFont.h"
#include "graphics/Painter.h"
#include "platform/Host.h"

namespace {

// One created 800 x 600 x 16 Painter and a sprite sheet for every benchmark.
struct Screen {
    Painter painter;
    platform::Surface* sheet = nullptr;

    Screen() {
        platform::host::ResetHeadless();
        platform::WindowClass windowClass;
        windowClass.procedure = platform::DefWindowProc;
        windowClass.className = "Bench";
        platform::RegisterWindowClass(windowClass);
        const platform::WindowHandle window = platform::CreateWindowEx(
            0, "Bench", "Bench", platform::WS_POPUP, 0, 0, 800, 600, nullptr);
        if (painter.Create(window, {600, 800, 16}, nullptr) != PM_Ok) return;
        // A 640 x 263 sheet, a quarter of it the colour key.
        painter.directDraw->CreateOffscreenSurface(640, 263, &sheet);
        platform::SurfaceDesc desc;
        sheet->Lock(&desc, platform::DDLOCK_WAIT);
        for (int y = 0; y < 263; ++y) {
            auto* row =
                reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(desc.pixels) + y * desc.pitch);
            for (int x = 0; x < 640; ++x)
                row[x] = (x + y) % 4 == 0 ? 0 : static_cast<uint16_t>(x * 97 + y);
        }
        sheet->Unlock();
        painter.SetSurfaceColorKey(sheet, 0, 0, 0);
    }
};

Screen& TheScreen() {
    static Screen screen;
    return screen;
}

void BM_PutPixel(benchmark::State& state) {
    Painter& painter = TheScreen().painter;
    painter.LockBackBuffer();
    for (auto _ : state) {
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) painter.PutPixel(x, y, x & 0xFF, y & 0xFF, 120);
        benchmark::ClobberMemory();
    }
    painter.UnlockBackBuffer();
    state.SetItemsProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(BM_PutPixel);

void BM_AddPixel(benchmark::State& state) {
    Painter& painter = TheScreen().painter;
    painter.LockBackBuffer();
    for (auto _ : state) {
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) painter.AddPixel(x, y, 0, 32, 16);
        benchmark::ClobberMemory();
    }
    painter.UnlockBackBuffer();
    state.SetItemsProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(BM_AddPixel);

// Sprites as the game draws them: frame size, drawn size.
void BM_Blit(benchmark::State& state) {
    Screen& screen = TheScreen();
    const int frameWidth = static_cast<int>(state.range(0));
    const int frameHeight = static_cast<int>(state.range(1));
    const int destWidth = static_cast<int>(state.range(2));
    const int destHeight = static_cast<int>(state.range(3));
    for (auto _ : state)
        screen.painter.Blit(screen.sheet, 80, 168, frameWidth, frameHeight, destWidth, destHeight,
                            0, 0, 0, 1);
    state.SetItemsProcessed(state.iterations() * destWidth * destHeight);
}
BENCHMARK(BM_Blit)
    ->ArgNames({"fw", "fh", "dw", "dh"})
    ->Args({640, 263, 640, 263})   // title picture, 1:1
    ->Args({100, 42, 100, 42})     // ship frame, 1:1
    ->Args({15, 15, 16, 16})       // glyph, stretched
    ->Args({25, 25, 20, 20})       // status icon, shrunk
    ->Args({320, 131, 640, 263});  // doubled

// The bytes of a blit of the same size, copied row by row with memcpy.
void BM_MemcpyRows(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    std::vector<uint16_t> source(static_cast<size_t>(640) * 263, 1);
    std::vector<uint16_t> dest(static_cast<size_t>(800) * 600, 0);
    for (auto _ : state) {
        for (int y = 0; y < height; ++y)
            std::memcpy(&dest[(168 + y) * 800 + 80], &source[y * 640], width * sizeof(uint16_t));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * width * height);
}
BENCHMARK(BM_MemcpyRows)->ArgNames({"w", "h"})->Args({640, 263})->Args({100, 42})->Args({16, 16});

void BM_FillScreen(benchmark::State& state) {
    Painter& painter = TheScreen().painter;
    const platform::Rect screen = {0, 0, 800, 600};
    for (auto _ : state) painter.FillRect(&screen, 0, 0, 0);
    state.SetItemsProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(BM_FillScreen);

void BM_MemsetScreen(benchmark::State& state) {
    std::vector<uint16_t> screen(static_cast<size_t>(800) * 600, 1);
    for (auto _ : state) {
        std::memset(screen.data(), 0, screen.size() * sizeof(uint16_t));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(BM_MemsetScreen);

// The demo's text line at the size of the level texts; pixels are glyph cells drawn.
void BM_DrawText(benchmark::State& state) {
    Screen& screen = TheScreen();
    BitmapFont font;
    font.painter = &screen.painter;
    font.surface = screen.sheet;
    font.cellWidth = 15;
    font.cellHeight = 15;
    font.columns = 10;
    font.loaded = true;
    const char* text =
        "F\xFCr den, ders \xFC"
        "berlebt hat...:";
    const int glyphSize = static_cast<int>(state.range(0));
    const size_t length = std::strlen(text);
    for (auto _ : state) font.DrawText(text, 10, 300, glyphSize, glyphSize);
    font.surface = nullptr;  // the sheet stays the screen's
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * length) * glyphSize *
                            glyphSize);
}
BENCHMARK(BM_DrawText)->Arg(8)->Arg(16);

}  // namespace
