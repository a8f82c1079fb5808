// Shared pieces of the graphics tests: a window, a created Painter, BMP
// fixtures written on the spot, and reading pixels and files back.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/Painter.h"

platform::WindowHandle MakeTestWindow();

// A folder of its own for this test binary's files, made on first use.
std::string TestFolder();
std::vector<uint8_t> ReadBytes(const std::string& path);

// A 24-bit bottom-up BMP; `pixels` are 0xRRGGBB values, top row first.
void WriteBmp24(const std::string& path, int width, int height,
                const std::vector<uint32_t>& pixels);
// An 8-bit BMP with `colours` (0xRRGGBB) as its colour table and the given
// colours-used field; `indices` top row first.
void WriteBmp8(const std::string& path, int width, int height, const std::vector<uint32_t>& colours,
               const std::vector<uint8_t>& indices, uint32_t coloursUsedField);

// Raw 16-bit access to any surface, through a lock.
uint16_t ReadPixel(platform::Surface* surface, int x, int y);
void WritePixels(platform::Surface* surface, int width, int height,
                 uint16_t (*valueAt)(int x, int y));

// Each test starts in a fresh headless world with an 800 x 600 x 16 Painter.
class CreatedPainterTest : public ::testing::Test {
protected:
    void SetUp() override { CreatePainter(false); }
    void CreatePainter(bool use555);

    // The whole back buffer set to one raw value.
    void FillBackBuffer(uint16_t value);
    uint16_t BackPixel(int x, int y) { return ReadPixel(painter.GetBackBuffer(), x, y); }
    // An off-screen surface with the colour key 0 and pixels from valueAt.
    platform::Surface* MakeSheet(int width, int height, uint16_t (*valueAt)(int x, int y));

    platform::WindowHandle window = nullptr;
    Painter painter;
    std::vector<platform::Surface*> sheets;

    void TearDown() override {
        for (platform::Surface* sheet : sheets) sheet->Release();
    }
};
