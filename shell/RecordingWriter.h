// Writes a recording as the game plays, a frame at a time. The file is
// created new: an existing file is never overwritten. Until Finish writes the
// end mark, the file reads as cut short.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "shell/Recording.h"

class RecordingWriter {
public:
    ~RecordingWriter();

    // False, with `error` naming the file and the reason, when the file
    // exists already or cannot be created.
    bool Open(const std::string& path, std::string* error);
    void Append(const RecordedFrame& frame);
    // The end mark: whether the program ended there, the frame count and the
    // checksum of the whole file. False when any write failed (a full disk),
    // with the reason.
    bool Finish(bool programEnded, std::string* error);
    bool IsOpen() const { return file != nullptr; }

private:
    void Write(const uint8_t* bytes, size_t count);
    void WriteU16(uint16_t value);
    void WriteU32(uint32_t value);

    std::FILE* file = nullptr;
    std::string path;
    uint32_t crc = 0;
    uint32_t frameCount = 0;
    bool failed = false;
};
