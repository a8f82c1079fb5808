// A recorded game: for each frame, the keys the shell read, every reading of
// the game's clock and a check of the frame's outcome. The file format is in
// HACKING.md ("Recordings").
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/KeyState.h"

struct RecordedFrame {
    uint16_t keys = 0;                 // one bit per game key, KeyState's order
    bool stoodStill = false;           // the game waited: its window was away, or paused
    std::vector<uint32_t> clockReads;  // in the order the game read them
    uint32_t check = 0;                // CRC-32 of the frame's log line
};

class Recording {
public:
    static constexpr char Magic[4] = {'Q', 'N', 'R', 'C'};
    static constexpr uint16_t FormatVersion = 2;
    static constexpr uint8_t FrameTag = 'F';
    static constexpr uint8_t EndTag = 'E';
    static constexpr size_t HeaderSize = 8;          // magic, version, reserved
    static constexpr uint32_t MaxClockReads = 4096;  // per frame; far more than a frame takes
    // A recording takes 18 to 20 bytes a frame: 64 MiB hold about a day of
    // play at 40 frames a second. A larger file is refused before it is read.
    static constexpr uint64_t LargestFileBytes = 64 * 1024 * 1024;

    // Reads and checks a whole recording. On failure `error` names the file
    // and the reason, and `recording` is left as it was. A file without its
    // end mark (the game was killed while recording) keeps its whole frames.
    static bool Load(const std::string& path, Recording* recording, std::string* error);
    // The same for bytes already read; `name` is the file named in the error.
    static bool Parse(const std::vector<uint8_t>& bytes, const std::string& name,
                      Recording* recording, std::string* error);

    // The game's keys; the sound keys change nothing in a game and are left out.
    static uint16_t PackKeys(const KeyState& keys);
    static KeyState UnpackKeys(uint16_t bits);
    // Beside the keys in a frame's key word: the frame stood still.
    static constexpr uint16_t StoodStillBit = 0x8000;

    std::vector<RecordedFrame> frames;
    bool programEnded = false;  // false: the run was stopped after its last frame
    bool cutShort = false;      // no end mark: the file ends after its last whole frame
};
