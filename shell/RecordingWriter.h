// Writes a recording as the game plays, a frame at a time: each frame goes to
// the file as it ends, so a game that is killed leaves every frame but the one
// it was in. The file is created new: an existing file is never overwritten.
// Until Finish writes the end mark, the file reads as cut short.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "shell/Recording.h"

class RecordingWriter {
public:
    ~RecordingWriter();

    // False, with `error` naming the file and the reason, when the file
    // exists already or cannot be created.
    bool Open(const std::string& path, std::string* error);
    // A write that fails (a full disk) is told on standard error at once;
    // the frames already in the file stay, and nothing more is written.
    void Append(const RecordedFrame& frame);
    // The end mark: whether the program ended there, the frame count and the
    // checksum of the whole file. False when any write failed, with the
    // reason and the frames the file keeps.
    bool Finish(bool programEnded, std::string* error);
    bool IsOpen() const { return file != nullptr; }

private:
    // Sends `block` to the file in one write and empties it.
    void WriteBlock();
    void Put(const uint8_t* bytes, size_t count);
    void PutU16(uint16_t value);
    void PutU32(uint32_t value);

    std::FILE* file = nullptr;
    std::string path;
    std::vector<uint8_t> block;  // what goes to the file next
    uint32_t crc = 0;
    uint32_t frameCount = 0;     // appended
    uint32_t framesWritten = 0;  // in the file
    int failure = 0;             // errno of the first write that failed, or 0
};
