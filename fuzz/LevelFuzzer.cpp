// The level reader: any bytes as "demolevel.qnl". A refused file leaves the
// level empty; an accepted one holds at least one record, and a frame of its
// first and of its last step is drawn, texts and all, so no accepted value
// can break the drawing. (Every step is checked alike; drawing each one of a
// long script would only slow the run down.)
#include <cstdlib>

#include "ScratchFolder.h"
#include "game/GameState.h"
#include "game/Level.h"
#include "game/PlayScreen.h"
#include "platform/Host.h"
#include "shell/AllObjects.h"

namespace {

// A white font from a screenshot of a white screen: every glyph cell is lit,
// so a text line really goes through the blit.
void LoadWhiteFont() {
    platform::WindowClass windowClass;
    windowClass.procedure = platform::DefWindowProc;
    windowClass.className = "Fuzz Class";
    platform::RegisterWindowClass(windowClass);
    const platform::WindowHandle window = platform::CreateWindowEx(
        0, "Fuzz Class", "Fuzz", platform::WS_POPUP, 0, 0, 800, 600, nullptr);
    if (painter.Create(window, GameDisplayMode, nullptr) != PM_Ok) std::abort();
    const platform::Rect wholeScreen = {0, 0, 800, 600};
    painter.FillRect(&wholeScreen, 255, 255, 255);
    if (painter.SaveScreenshot("white.bmp") != 1) std::abort();
    if (fontWhite.Load(&painter, "white.bmp", 15, 15, 10, 0, 0, 0) != 1) std::abort();
    std::atexit([] {
        fontWhite.Release();
        painter.Destroy();
    });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::host::UseHeadless();
    EnterScratchFolder();
    LoadWhiteFont();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteInputFile(LevelFileName, data, size);
    const bool loaded = level.LoadLevel();
    const bool empty = level.recordCount == 0 && level.records == nullptr;
    if (loaded == empty) std::abort();
    // A refusal is one message box; keep the record of them from growing.
    if (platform::host::MessageBoxes().size() != (loaded ? 0u : 1u)) std::abort();
    platform::host::ClearMessageBoxes();
    if (loaded) {
        for (int32_t step : {int32_t{0}, level.recordCount - 1}) {
            gameState.scriptIndex = step;
            DrawPlayScreen();
        }
        gameState.scriptIndex = 0;
    }
    return 0;
}
