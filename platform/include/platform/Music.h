// The least stand-in for the music objects: a performance with a default
// port, and a loader that accepts Standard MIDI Files as segments.
#pragma once
#include <cstdint>

#include "platform/Types.h"
#include "platform/Window.h"

namespace platform {

class SoundDevice;

class MusicSegment {
public:
    virtual ~MusicSegment() = default;
    // `param` is one of the MusicParam values.
    virtual Result SetParam(uint32_t param, uint32_t groupBits, uint32_t index, int32_t time,
                            void* data) = 0;
    virtual uint32_t Release() = 0;
};

enum MusicParam : uint32_t { MusicParamStandardMidiFile = 1, MusicParamDownload = 2 };

class MusicPerformance {
public:
    virtual ~MusicPerformance() = default;
    virtual Result Init(SoundDevice* device, WindowHandle window) = 0;
    virtual Result AddPort(void* port) = 0;  // null: the default port
    virtual uint32_t Release() = 0;
};

class MusicLoader {
public:
    virtual ~MusicLoader() = default;
    virtual Result SetSearchDirectory(const wchar_t* folder, bool clearCache) = 0;
    // Loads `fileName` (relative to the search folder) as a segment; refuses
    // anything that is not a Standard MIDI File.
    virtual Result GetObject(const wchar_t* fileName, MusicSegment** segment) = 0;
    virtual uint32_t Release() = 0;
};

Result CoInitialize();
Result CreateMusicPerformance(MusicPerformance** performance);
Result CreateMusicLoader(MusicLoader** loader);
// The current folder, at most `size` bytes with the terminator; false on failure.
bool GetCurrentFolder(char* buffer, uint32_t size);
// The game's byte text as wide characters, at most `capacity` with the
// terminator; returns the characters written with it, 0 when the text does
// not fit. Each byte becomes the character of the same number, so names
// handed to the loader come back as the very bytes the file system knows.
int MultiByteToWideChar(const char* text, wchar_t* out, int capacity);

}  // namespace platform
