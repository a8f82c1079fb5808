// Small shared types of the platform layer: result codes, rectangles, formats.
#pragma once
#include <cstdint>

namespace platform {

// 0 is success; failures are negative, like the system results the game was
// written against. Callers compare with Ok or test Failed().
using Result = int32_t;
constexpr Result Ok = 0;
constexpr Result ErrGeneric = -1;
constexpr Result ErrOutOfMemory = -2;
constexpr Result ErrInvalidParams = -3;
constexpr Result ErrNotFound = -4;   // file or object missing
constexpr Result ErrBadFormat = -5;  // file is not what it claims to be
constexpr Result ErrSurfaceLost = -6;
constexpr Result ErrBufferLost = -7;   // sound buffer memory lost
constexpr Result ErrInputLost = -8;    // input device lost its acquisition
constexpr Result ErrNotAcquired = -9;  // device not acquired (window not in front)
constexpr Result ErrUnsupported = -10;
constexpr Result ErrLocked = -11;  // surface already locked
constexpr Result ErrNotLocked = -12;

inline bool Failed(Result r) { return r < 0; }

struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool operator==(const Rect&) const = default;
};

// Bit layout of a 16- or 32-bit pixel.
struct PixelFormat {
    uint32_t bitCount = 0;
    uint32_t redMask = 0;
    uint32_t greenMask = 0;
    uint32_t blueMask = 0;
};

// What a lock or a description read returns about a surface.
struct SurfaceDesc {
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0;       // bytes per row
    void* pixels = nullptr;  // only set by a lock
    PixelFormat format;
};

// One palette entry in the order red, green, blue, flags.
struct PaletteEntry {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t flags = 0;
};

// The 18-byte wave format record of a RIFF WAVE file, field for field.
struct WaveFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;
};

constexpr uint16_t WaveFormatPcm = 1;

// Whether the sound device takes buffers of this format: PCM, mono or stereo,
// 8 or 16 bits, 100 to 200000 Hz, a block size and a byte rate that match them.
bool IsPlayableFormat(const WaveFormat& format);

}  // namespace platform
