// The platform's blits and presenting, in pixels per second, beside a plain
// memcpy of the same bytes (the memory's own limit). Presenting needs the SDL
// host: QUARNET_BENCH_HOST=sdl under xvfb-run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/Display.h"
#include "platform/Host.h"
#include "platform/Window.h"
#include "support/TwoFrames.h"

using namespace platform;
using bench::FrameChange;
using bench::PairFrame;

namespace {

constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 600;

intptr_t Procedure(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

// The game's display: a primary, its back buffer and a clipper for the screen.
struct Screen {
    DisplayDevice* display = nullptr;
    Surface* primary = nullptr;
    Surface* back = nullptr;

    Screen() {
        WindowClass windowClass;
        windowClass.procedure = Procedure;
        windowClass.className = "Bench Class";
        RegisterWindowClass(windowClass);
        WindowHandle window = CreateWindowEx(0, "Bench Class", "Bench", WS_POPUP, 0, 0, ScreenWidth,
                                             ScreenHeight, nullptr);
        ShowWindow(window, SW_SHOWDEFAULT);
        CreateDisplayDevice(&display);
        display->SetCooperativeLevel(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
        display->SetDisplayMode(ScreenWidth, ScreenHeight, 16);
        display->CreatePrimarySurface(1, &primary);
        primary->GetAttachedSurface(&back);
        Clipper* clipper = nullptr;
        display->CreateClipper(&clipper);
        const Rect whole{0, 0, ScreenWidth, ScreenHeight};
        clipper->SetClipList(&whole, 1);
        back->SetClipper(clipper);
        clipper->Release();
    }

    // A sprite sheet with a quarter of its pixels the key value 0.
    Surface* Sheet(int width, int height) {
        Surface* sheet = nullptr;
        display->CreateOffscreenSurface(width, height, &sheet);
        SurfaceDesc desc;
        sheet->Lock(&desc, DDLOCK_WAIT);
        for (int y = 0; y < height; ++y) {
            auto* row =
                reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(desc.pixels) + y * desc.pitch);
            for (int x = 0; x < width; ++x)
                row[x] = (x + y) % 4 == 0 ? 0 : static_cast<uint16_t>(0x1234 + x * 7 + y);
        }
        sheet->Unlock();
        sheet->SetColorKey(0, 0);
        return sheet;
    }
};

Screen& TheScreen() {
    static Screen screen;
    return screen;
}

void CountPixels(benchmark::State& state, int64_t pixelsPerIteration) {
    state.counters["pixels/s"] = benchmark::Counter(static_cast<double>(pixelsPerIteration),
                                                    benchmark::Counter::kIsIterationInvariantRate);
}

// Where the i-th of a frame's sprites of destWidth x destHeight goes on the screen.
Rect SpritePlace(int i, int destWidth, int destHeight) {
    const int x = (i * 97) % (ScreenWidth - destWidth + 1);
    const int y = (i * 61) % (ScreenHeight - destHeight + 1);
    return {x, y, x + destWidth, y + destHeight};
}

// Blits `count` copies of a width x height sheet drawn at destWidth x destHeight.
void KeyedBlit(benchmark::State& state, int width, int height, int destWidth, int destHeight,
               int count) {
    Screen& screen = TheScreen();
    Surface* sheet = screen.Sheet(width, height);
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            const Rect dest = SpritePlace(i, destWidth, destHeight);
            screen.back->Blt(&dest, sheet, nullptr, DDBLT_KEYSRC, 0);
        }
    }
    CountPixels(state, static_cast<int64_t>(destWidth) * destHeight * count);
    sheet->Release();
}

// memcpy of the rows the blits of `count` width x height sprites write, to the
// same places. Every copy is kept: the compiler must assume each one is read.
void Memcpy(benchmark::State& state, int width, int height, int count) {
    std::vector<uint16_t> from(static_cast<size_t>(width) * height, 0x1234);
    std::vector<uint16_t> to(static_cast<size_t>(ScreenWidth) * ScreenHeight);
    benchmark::DoNotOptimize(from.data());
    benchmark::DoNotOptimize(to.data());
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            const Rect place = SpritePlace(i, width, height);
            for (int y = 0; y < height; ++y)
                std::memcpy(
                    to.data() + static_cast<size_t>(place.top + y) * ScreenWidth + place.left,
                    from.data() + static_cast<size_t>(y) * width, width * sizeof(uint16_t));
            benchmark::ClobberMemory();
        }
    }
    CountPixels(state, static_cast<int64_t>(width) * height * count);
}

void BM_KeyedBlit_Picture640x263(benchmark::State& state) {
    KeyedBlit(state, 640, 263, 640, 263, 1);
}
void BM_Memcpy_Picture640x263(benchmark::State& state) { Memcpy(state, 640, 263, 1); }
void BM_KeyedBlit_Sprites50x50(benchmark::State& state) { KeyedBlit(state, 50, 50, 50, 50, 100); }
void BM_StretchedKeyedBlit_Sprites25to50(benchmark::State& state) {
    KeyedBlit(state, 25, 25, 50, 50, 100);
}
void BM_Memcpy_Sprites50x50(benchmark::State& state) { Memcpy(state, 50, 50, 100); }
void BM_StretchedKeyedBlit_Picture640x263to800x329(benchmark::State& state) {
    KeyedBlit(state, 640, 263, 800, 329, 1);
}
void BM_Memcpy_Picture800x329(benchmark::State& state) { Memcpy(state, 800, 329, 1); }

void BM_Fill_Screen(benchmark::State& state) {
    Screen& screen = TheScreen();
    for (auto _ : state) screen.back->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, 0);
    CountPixels(state, ScreenWidth * ScreenHeight);
}
void BM_Memcpy_Screen(benchmark::State& state) { Memcpy(state, ScreenWidth, ScreenHeight, 1); }

// Drawn as the game draws: the screen cleared black, then what is not black
// noted and written, so presenting knows where the frame drew.
void DrawIntoBackBuffer(Screen& screen, const std::vector<uint16_t>& frame) {
    screen.back->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, 0);
    SurfaceDesc desc;
    screen.back->Lock(&desc, DDLOCK_WAIT | DDLOCK_WRITESNOTED);
    bench::ForEachDrawnRun(frame, [&](int y, int first, int end) {
        screen.back->NoteDrawn({first, y, end, y + 1});
    });
    for (int y = 0; y < ScreenHeight; ++y)
        std::memcpy(static_cast<uint8_t*>(desc.pixels) + y * desc.pitch,
                    frame.data() + static_cast<size_t>(y) * ScreenWidth, ScreenWidth * 2);
    screen.back->Unlock();
}

// Upload and present of the 800 x 600 primary (the SDL host only). The flips
// swap the front and back buffers, so the two frames of the pair show in turn.
void PresentInTurn(benchmark::State& state, FrameChange change) {
    if (host::IsHeadless()) {
        state.SkipWithError("presenting needs the SDL host: QUARNET_BENCH_HOST=sdl under xvfb-run");
        return;
    }
    Screen& screen = TheScreen();
    DrawIntoBackBuffer(screen, PairFrame(change, false));
    screen.primary->Flip(DDFLIP_WAIT);
    DrawIntoBackBuffer(screen, PairFrame(change, true));
    for (auto _ : state) screen.primary->Flip(DDFLIP_WAIT);
    CountPixels(state, ScreenWidth * ScreenHeight);
}

void BM_Present_Screen(benchmark::State& state) { PresentInTurn(state, FrameChange::EveryPixel); }
void BM_Present_StarsMoved(benchmark::State& state) {
    PresentInTurn(state, FrameChange::StarsMoved);
}
void BM_Present_Title(benchmark::State& state) { PresentInTurn(state, FrameChange::Title); }
void BM_Present_Fight(benchmark::State& state) { PresentInTurn(state, FrameChange::Fight); }
// What any change costs at least: the window's round trip with the X server.
void BM_Present_OneStar(benchmark::State& state) { PresentInTurn(state, FrameChange::OneStar); }

}  // namespace

BENCHMARK(BM_KeyedBlit_Picture640x263);
BENCHMARK(BM_Memcpy_Picture640x263);
BENCHMARK(BM_KeyedBlit_Sprites50x50);
BENCHMARK(BM_StretchedKeyedBlit_Sprites25to50);
BENCHMARK(BM_Memcpy_Sprites50x50);
BENCHMARK(BM_StretchedKeyedBlit_Picture640x263to800x329);
BENCHMARK(BM_Memcpy_Picture800x329);
BENCHMARK(BM_Fill_Screen);
BENCHMARK(BM_Memcpy_Screen);
BENCHMARK(BM_Present_Screen);
BENCHMARK(BM_Present_StarsMoved);
BENCHMARK(BM_Present_Title);
BENCHMARK(BM_Present_Fight);
BENCHMARK(BM_Present_OneStar);
