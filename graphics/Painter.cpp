/*
 * Owns the display device, the primary surface and its back buffer, and draws on them. Create sets
 * these up in order of dependence, builds the colour and sine tables and records where each pixel
 * row starts; fills, blits and pixel writes then go to the back buffer, and Flip shows it.
 * PutPixel and AddPixel work only between LockBackBuffer and UnlockBackBuffer, through the pixel
 * pointer the lock leaves behind. Bitmaps become surfaces that the caller releases, and a
 * screenshot is read back from the primary surface.
 */
#include "graphics/Painter.h"

#include <cmath>
#include <new>
#include <vector>

#include "graphics/PaletteLoader.h"
#include "platform/Files.h"

using platform::Failed;

namespace {

constexpr double Pi = 3.141592654;  // the game's own value, not the library's

bool IsSupportedResolution(int width, int height) {
    const bool knownWidth = width == 320 || width == 640 || width == 800 || width == 1024;
    const bool knownHeight = height == 240 || height == 480 || height == 600 || height == 768;
    return knownWidth || knownHeight;
}

// Colour keys and fills are raw pixel values formed from three bytes.
uint32_t RawPixelValue(int r, int g, int b) {
    // Red is the lowest byte: 255, 0, 255 gives 0xFF00FF. No conversion to the surface's pixel
    // format takes place here.
    return static_cast<uint32_t>(r & 0xFF) + 256u * static_cast<uint32_t>(g & 0xFF) +
           65536u * static_cast<uint32_t>(b & 0xFF);
}

void PutLittle(uint8_t* bytes, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

// The 14-byte file header and the 40-byte information header of a 24-bit,
// bottom-up, uncompressed BMP.
constexpr int ScreenshotHeaderSize = 54;
// Only the nonzero fields are written, so the caller must pass zeroed headers. For 800 x 600 the
// file size is 800 * 600 * 3 + 54 = 1440054.
void FillScreenshotHeaders(uint8_t headers[ScreenshotHeaderSize], int width, int height) {
    headers[0] = 'B';
    headers[1] = 'M';
    PutLittle(headers + 2, static_cast<uint32_t>(width * height * 3 + ScreenshotHeaderSize), 4);
    PutLittle(headers + 10, ScreenshotHeaderSize, 4);
    PutLittle(headers + 14, 40, 4);
    PutLittle(headers + 18, static_cast<uint32_t>(width), 4);
    // A positive height marks the rows as stored bottom-up, the order WriteScreenshot uses.
    PutLittle(headers + 22, static_cast<uint32_t>(height), 4);
    PutLittle(headers + 26, 1, 2);
    PutLittle(headers + 28, 24, 2);
    PutLittle(headers + 38, 10000, 4);
    PutLittle(headers + 42, 10000, 4);
}

// One 16-bit pixel as blue, green, red; the low bits stay 0.
void ConvertPixel(uint16_t pixel, bool is565, uint8_t* out) {
    // In 5-6-5, white (0xFFFF) comes out as 248, 252, 248.
    out[0] = static_cast<uint8_t>((pixel & 0x1F) * 8);
    if (is565) {
        out[1] = static_cast<uint8_t>(((pixel >> 5) & 0x3F) * 4);
        out[2] = static_cast<uint8_t>(((pixel >> 11) & 0x1F) * 8);
    } else {
        out[1] = static_cast<uint8_t>(((pixel >> 5) & 0x1F) * 8);
        out[2] = static_cast<uint8_t>(((pixel >> 10) & 0x1F) * 8);
    }
}

template <typename T>
void ReleaseAndClear(T*& object) {
    // Together with the clearing below, this lets ReleaseObjects run repeatedly, from Create,
    // Destroy and the destructor, without releasing an object twice.
    if (object == nullptr) return;
    object->Release();
    object = nullptr;
}

}  // namespace

Painter::Painter() = default;

Painter::~Painter() {
    ReleaseObjects();
    delete[] colorTableBlock;
    delete[] rowOffsets;
}

// The steps build on each other and the first failure returns its code. Until `created` is set,
// the call may simply be repeated: the next attempt releases what this one left.
int Painter::Create(platform::WindowHandle newWindow, DisplayMode mode, const char* paletteFile) {
    if (created) return PM_AlreadyCreated;
    window = newWindow;

    if (!IsSupportedResolution(mode.width, mode.height)) return PM_WrongResolution;
    width = mode.width;
    height = mode.height;
    if (mode.bitDepth != 16 && mode.bitDepth != 32) return PM_WrongBitDepth;
    bitDepth = mode.bitDepth;

    // Whatever an earlier failed attempt left behind goes before a new device comes.
    ReleaseObjects();
    if (Failed(platform::CreateDisplayDevice(&directDraw))) return PM_CreateDDrawFail;
    if (Failed(directDraw->SetCooperativeLevel(
            window, platform::DDSCL_EXCLUSIVE | platform::DDSCL_FULLSCREEN)))
        return PM_CooperativeLevelFail;
    if (Failed(directDraw->SetDisplayMode(width, height, bitDepth))) return PM_DisplayModeFail;
    if (Failed(directDraw->CreatePrimarySurface(1, &primary))) return PM_PrimarySurfaceFail;
    if (Failed(primary->GetAttachedSurface(&backBuffer))) return PM_AttachedSurfaceFail;

    palette = LoadPaletteFromBitmap(directDraw, paletteFile, &paletteProblem);
    if (palette == nullptr) return PM_SetPaletteFail;
    primary->SetPalette(palette);

    // BuildColorTables below takes its channel masks from this format.
    if (Failed(primary->GetPixelFormat(&pixelFormat))) return PM_PixelFormatFail;

    if (Failed(directDraw->CreateClipper(&clipper))) return PM_ClipperFail;
    const platform::Rect wholeScreen = {0, 0, width, height};
    if (Failed(clipper->SetClipList(&wholeScreen, 1))) return PM_ClipperFail;
    if (Failed(backBuffer->SetClipper(clipper))) return PM_ClipperFail;
    created = true;

    if (!BuildColorTables()) return PM_PixelFormatFail;
    // Indexed by whole degrees, so an angle must be brought into 0 to 359 first.
    for (int degree = 0; degree < 360; ++degree) {
        sinTable[degree] = std::sin(degree * Pi / 180);
        cosTable[degree] = std::cos(degree * Pi / 180);
    }

    // The lock is taken only for the pitch, which LockBackBuffer stores in pixels. The row starts
    // are whole numbers, and a float holds those exactly up to 2^24; with a pitch of 800, row 599
    // starts at 479200.
    if (LockBackBuffer() != 1) return PM_LockFail;
    delete[] rowOffsets;
    rowOffsets = new float[height];
    for (int y = 0; y < height; ++y) rowOffsets[y] = static_cast<float>(y * pitchPixels);
    UnlockBackBuffer();
    return PM_Ok;
}

// Colour tables and row offsets stay allocated for the next Create or the destructor.
int Painter::Destroy() {
    if (!created) return PM_NotCreated;
    height = 0;
    width = 0;
    bitDepth = 0;
    window = nullptr;
    created = false;
    ReleaseObjects();
    return PM_Ok;
}

int Painter::ReleaseObjects() {
    // The device goes last: the objects made from it do not outlive it.
    ReleaseAndClear(backBuffer);
    ReleaseAndClear(primary);
    ReleaseAndClear(palette);
    ReleaseAndClear(clipper);
    ReleaseAndClear(directDraw);
    return 1;
}

int Painter::Flip() {
    if (primary == nullptr) return 0;
    primary->Flip(platform::DDFLIP_WAIT);
    return 1;
}

// Returns 1 on success and otherwise the platform's error code, also without a back buffer, so
// compare the result with 1 rather than test it for zero.
int Painter::FillRect(const platform::Rect* rect, int r, int g, int b) {
    if (backBuffer == nullptr) return platform::ErrGeneric;
    const platform::Result result =
        backBuffer->Blt(rect, nullptr, nullptr, platform::DDBLT_COLORFILL | platform::DDBLT_WAIT,
                        RawPixelValue(r, g, b));
    return result == platform::Ok ? 1 : result;
}

bool Painter::BuildColorTables() {
    // One block for the program's lifetime, refilled when the format is read again.
    if (colorTableBlock == nullptr) colorTableBlock = new (std::nothrow) uint16_t[768];
    if (colorTableBlock == nullptr) return false;
    redTable = colorTableBlock;
    greenTable = colorTableBlock + 256;
    blueTable = colorTableBlock + 512;
    const uint64_t masks[3] = {pixelFormat.redMask & 0xFFFF, pixelFormat.greenMask & 0xFFFF,
                               pixelFormat.blueMask & 0xFFFF};
    uint16_t* tables[3] = {redTable, greenTable, blueTable};
    for (int channel = 0; channel < 3; ++channel) {
        // Scales 0 to 255 onto the channel's field and cuts off the bits outside it. A green mask
        // of 0x07E0 is 2016: for 128, 128 * 2016 / 255 = 1011, masked to 992, which is 31 in the
        // six-bit field; 255 gives the full mask.
        for (uint64_t i = 0; i < 256; ++i)
            tables[channel][i] = static_cast<uint16_t>((i * masks[channel] / 255) & masks[channel]);
    }
    return true;
}

bool Painter::GetBitmapSize(const char* fileName, int* imageWidth, int* imageHeight) {
    platform::Image* image = nullptr;
    if (Failed(platform::LoadBitmapImage(fileName, &image))) return false;
    *imageWidth = image->Width();
    *imageHeight = image->Height();
    image->Release();
    return true;
}

// The caller owns the surface returned and must release it, as BitmapFont does. Gives null when
// Create has made no device.
platform::Surface* Painter::LoadBitmapSurface(const char* fileName, int r, int g, int b) {
    if (directDraw == nullptr) return nullptr;
    // The file is read once: the image gives the surface its size and pixels.
    platform::Image* image = nullptr;
    if (Failed(platform::LoadBitmapImage(fileName, &image))) return nullptr;
    platform::Surface* surface = nullptr;
    platform::Result made =
        directDraw->CreateOffscreenSurface(image->Width(), image->Height(), &surface);
    if (!Failed(made)) made = surface->CopyFromImage(image);
    image->Release();
    if (Failed(made)) {
        if (surface != nullptr) surface->Release();
        return nullptr;
    }
    SetSurfaceColorKey(surface, r, g, b);
    return surface;
}

int Painter::SetSurfaceColorKey(platform::Surface* surface, int r, int g, int b) {
    const uint32_t key = RawPixelValue(r, g, b);
    // Both ends of the key range are the same, so exactly one raw value is transparent.
    if (surface != nullptr) surface->SetColorKey(key, key);
    return 1;
}

int Painter::Blit(platform::Surface* surface, int x, int y, int frameWidth, int frameHeight,
                  int destWidth, int destHeight, int sourceX, int sourceY, int frame,
                  int framesPerRow) {
    if (backBuffer == nullptr) return 0;
    if (surface == nullptr) return 1;  // a picture that did not load draws nothing
    // Frames count from 0, row by row: frame 7 at 5 per row, with cells of 20 x 20, is column 2 of
    // row 1, so left 40 and top 20, plus the source origin. framesPerRow must not be 0.
    const int left = (frame % framesPerRow) * frameWidth + sourceX;
    const int top = (frame / framesPerRow) * frameHeight + sourceY;
    const platform::Rect source = {left, top, left + frameWidth, top + frameHeight};
    const platform::Rect dest = {x, y, x + destWidth, y + destHeight};
    // The clipper cuts the destination to the screen; a refused blit just draws nothing.
    backBuffer->Blt(&dest, surface, &source, platform::DDBLT_KEYSRC, 0);
    return 1;
}

// Sets lockedPixels and pitchPixels for the pixel methods. The pointer holds until
// UnlockBackBuffer, so each successful lock needs its unlock.
int Painter::LockBackBuffer() {
    if (backBuffer == nullptr) return 0;
    lockDesc = {};
    if (Failed(backBuffer->Lock(&lockDesc, platform::DDLOCK_WAIT | platform::DDLOCK_WRITESNOTED)))
        return 0;
    lockedPixels = static_cast<uint16_t*>(lockDesc.pixels);
    // The pitch comes in bytes and a pixel takes two: 1600 bytes are 800 pixels.
    pitchPixels = lockDesc.pitch >> 1;
    return 1;
}

int Painter::UnlockBackBuffer() {
    if (backBuffer == nullptr) return 0;
    return Failed(backBuffer->Unlock()) ? 0 : 1;
}

// Leaves the back buffer's lockedPixels and pitchPixels alone, though it reuses lockDesc. The
// caller unlocks the surface itself, and gets null and a pitch of 0 when the lock fails.
uint16_t* Painter::LockSurface(platform::Surface* surface, int* pitchPixelsOut) {
    lockDesc = {};
    if (surface == nullptr || Failed(surface->Lock(&lockDesc, platform::DDLOCK_WAIT))) {
        *pitchPixelsOut = 0;
        return nullptr;
    }
    *pitchPixelsOut = lockDesc.pitch >> 1;
    return static_cast<uint16_t*>(lockDesc.pixels);
}

// The surface is told before the write: a cleared piece is filled then.
int Painter::PutPixel(int x, int y, int r, int g, int b) {
    backBuffer->NoteDrawn({x, y, x + 1, y + 1});
    // The colours index tables of 256 entries, so each must be 0 to 255; x and y must lie on the
    // surface.
    lockedPixels[x + static_cast<int>(rowOffsets[y])] = redTable[r] | greenTable[g] | blueTable[b];
    return 1;
}

int Painter::AddPixel(int x, int y, int r, int g, int b) {
    backBuffer->NoteDrawn({x, y, x + 1, y + 1});
    // With a five-bit blue field holding 20, adding 20 gives 40: blue keeps 8 and green grows by
    // 1.
    uint16_t& pixel = lockedPixels[x + static_cast<int>(rowOffsets[y])];
    // A plain 16-bit sum: an overflowing field carries into the next one up.
    pixel = static_cast<uint16_t>(pixel + (redTable[r] | greenTable[g] | blueTable[b]));
    return 1;
}

void Painter::NoteDrawn(const platform::Rect& area) {
    if (backBuffer != nullptr) backBuffer->NoteDrawn(area);
}

int Painter::SaveScreenshot(const char* fileName, std::string* savedTo, std::string* problem) {
    std::string ignored;
    if (problem == nullptr) problem = &ignored;
    if (fileName == nullptr || primary == nullptr) {
        *problem = "there is no screen";
        return 0;
    }
    platform::NewFile file;
    if (!platform::BeginNewFile(fileName, &file, problem)) return 0;
    // FinishNewFile is called after a failed write too, and is told so through `complete`.
    const bool complete = WriteScreenshot(file.file) == 1;
    if (!platform::FinishNewFile(&file, complete, problem)) return 0;
    if (savedTo != nullptr) *savedTo = file.path;
    return 1;
}

int Painter::WriteScreenshot(FILE* file) {
    if (primary == nullptr) return 0;
    platform::SurfaceDesc desc;
    if (Failed(primary->GetSurfaceDesc(&desc))) return 0;
    // Three bytes per pixel with no row padding: at 800 columns a row is 2400 bytes, already the
    // multiple of four that BMP asks for.
    std::vector<uint8_t> rows(static_cast<size_t>(desc.width) * desc.height * 3);

    uint8_t headers[ScreenshotHeaderSize] = {};
    FillScreenshotHeaders(headers, desc.width, desc.height);
    std::fwrite(headers, 1, sizeof(headers), file);
    if (desc.format.bitCount != 16) return 1;

    platform::SurfaceDesc locked;
    if (Failed(primary->Lock(&locked, platform::DDLOCK_WAIT))) return 0;
    // A six-bit green mask means 5-6-5; other 16-bit formats are read as 5-5-5.
    const bool is565 = desc.format.greenMask == 0x07E0;
    const auto* pixels = static_cast<const uint8_t*>(locked.pixels);
    uint8_t* out = rows.data();
    for (int y = desc.height - 1; y >= 0; --y) {
        const auto* row =
            reinterpret_cast<const uint16_t*>(pixels + static_cast<size_t>(y) * locked.pitch);
        for (int x = 0; x < desc.width; ++x, out += 3) ConvertPixel(row[x], is565, out);
    }
    std::fwrite(rows.data(), 1, rows.size(), file);
    primary->Unlock();
    return 1;
}
