/*
 * Gives each drawing test a black 800 x 600 screen on a headless host and reads the result back
 * pixel by pixel. The sheet helpers work as a pair: one writes a bitmap whose colours encode
 * coordinates, the others decode them from a drawn pixel.
 */
#include "DrawingFixture.h"

#include <string>
#include <vector>

#include "game/GameState.h"
#include "graphics/GraphicsTestSupport.h"
#include "platform/Host.h"
#include "shell/AllObjects.h"

void DrawingTest::SetUp() {
    platform::host::ResetHeadless();
    ASSERT_EQ(painter.Create(MakeTestWindow(), GameDisplayMode, nullptr), PM_Ok);
    const platform::Rect wholeScreen = {0, 0, 800, 600};
    painter.FillRect(&wholeScreen, 0, 0, 0);
    zuduzov.camera = 0;
    gameState.shakeX = 0;
    gameState.shakeY = 0;
}

void DrawingTest::TearDown() { painter.Destroy(); }

uint16_t DrawingTest::BackPixel(int x, int y) { return ReadPixel(painter.GetBackBuffer(), x, y); }

int DrawingTest::LitPixels() {
    int lit = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) lit += BackPixel(x, y) != 0;
    return lit;
}

// Red sits in the top five bits, so source x 200 comes back as 25.
int SheetColumn(uint16_t pixel) { return pixel >> 11; }
int SheetRow(uint16_t pixel) { return (pixel >> 5) & 63; }

const char* WriteCoordinateSheet(int width, int height) {
    // Static, so the returned pointer outlives the call; the next call overwrites it.
    static std::string path;
    path = TestFolder() + "/coordinates.bmp";
    std::vector<uint32_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(static_cast<uint32_t>(x) << 16 | static_cast<uint32_t>(y) << 8 | 0xFF);
    WriteBmp24(path, width, height, pixels);
    return path.c_str();
}
