// The one display device: flip chain, colour and row tables, drawing.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "graphics/DisplayMode.h"
#include "platform/Display.h"

// Result codes of Create and Destroy.
enum PainterResult : int {
    PM_LockFail = 0,
    PM_Ok = 1,
    PM_WrongResolution = 2,
    PM_WrongBitDepth = 3,
    PM_CreateDDrawFail = 4,
    PM_QueryDD2Fail = 5,
    PM_CooperativeLevelFail = 6,
    PM_DisplayModeFail = 7,
    PM_PrimarySurfaceFail = 8,
    PM_QuerySurface3Fail = 9,
    PM_AttachedSurfaceFail = 10,
    PM_AlreadyCreated = 11,
    PM_NoWindowHandle = 12,
    PM_DeleteObjectsFail = 13,
    PM_NotCreated = 14,
    PM_PixelFormatFail = 15,
    PM_LoadPaletteFail = 16,
    PM_SetPaletteFail = 17,
    PM_ClipperFail = 18,
};

class Painter {
public:
    Painter();
    ~Painter();

    int Create(platform::WindowHandle window, DisplayMode mode, const char* paletteFile);
    int Destroy();
    int ReleaseObjects();
    bool IsCreated() const { return created; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    platform::Surface* GetBackBuffer() const { return backBuffer; }

    int Flip();
    int FillRect(const platform::Rect* rect, int r, int g, int b);
    bool BuildColorTables();

    // Pictures
    bool GetBitmapSize(const char* fileName, int* width, int* height);
    platform::Surface* LoadBitmapSurface(const char* fileName, int r, int g, int b);
    int SetSurfaceColorKey(platform::Surface* surface, int r, int g, int b);

    // The sprite blit: frame `frame` of a sheet region, scaled to destWidth x destHeight.
    int Blit(platform::Surface* surface, int x, int y, int frameWidth, int frameHeight,
             int destWidth, int destHeight, int sourceX, int sourceY, int frame, int framesPerRow);

    // Pixel access. A lock of the back buffer is told what is written, before
    // it is: each pixel PutPixel and AddPixel write, and what others note
    // with NoteDrawn.
    int LockBackBuffer();
    int UnlockBackBuffer();
    uint16_t* LockSurface(platform::Surface* surface, int* pitchPixelsOut);
    int PutPixel(int x, int y, int r, int g, int b);
    int AddPixel(int x, int y, int r, int g, int b);
    // Code that writes the locked back buffer itself tells which area it is
    // about to write, before it writes there.
    void NoteDrawn(const platform::Rect& area);

    // Screenshots
    // Written whole or not at all: 1 with the path it went to, 0 with the
    // reason it could not be saved (nothing is left behind then).
    int SaveScreenshot(const char* fileName, std::string* savedTo = nullptr,
                       std::string* problem = nullptr);
    int WriteScreenshot(FILE* file);

    // Public: the pixel code and the particles read them.
    platform::PixelFormat pixelFormat{};
    platform::SurfaceDesc lockDesc{};
    uint16_t* lockedPixels = nullptr;
    int32_t pitchPixels = 0;
    uint16_t* colorTableBlock = nullptr;
    uint16_t* redTable = nullptr;
    uint16_t* greenTable = nullptr;
    uint16_t* blueTable = nullptr;
    float* rowOffsets = nullptr;
    double sinTable[360] = {};
    double cosTable[360] = {};
    int32_t height = 0;
    int32_t width = 0;
    int32_t bitDepth = 0;
    bool created = false;
    platform::WindowHandle window = nullptr;
    platform::Palette* palette = nullptr;
    std::string paletteProblem;  // why the palette file was not used, "" when it was
    platform::DisplayDevice* directDraw = nullptr;
    platform::Surface* primary = nullptr;
    platform::Surface* backBuffer = nullptr;
    platform::Clipper* clipper = nullptr;
};
