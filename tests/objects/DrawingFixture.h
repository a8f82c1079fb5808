// The global Painter created on the headless host, a black back buffer, no
// shake and the camera at 0; pixels are read back from the back buffer.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>

class DrawingTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static uint16_t BackPixel(int x, int y);
    // Back-buffer pixels that are not black.
    static int LitPixels();
};

// 5-6-5 decoding of a pixel copied from the coordinate sheet below.
int SheetColumn(uint16_t pixel);  // source x / 8
int SheetRow(uint16_t pixel);     // source y / 4

// Writes a width x height BMP whose pixel (x, y) has red x, green y and blue
// 255, so a drawn pixel tells where on the sheet it came from.
const char* WriteCoordinateSheet(int width, int height);
