#include "shell/RecordingWriter.h"

#include <cerrno>
#include <cstring>

#include "shell/Crc32.h"

RecordingWriter::~RecordingWriter() {
    if (file != nullptr) std::fclose(file);
}

bool RecordingWriter::Open(const std::string& path_, std::string* error) {
    path = path_;
    // "x": fails when the file exists, so a recording never replaces one.
    file = std::fopen(path.c_str(), "wbx");
    if (file == nullptr) {
        *error = path + (errno == EEXIST
                             ? ": exists already; a recording never overwrites a file"
                             : std::string(": cannot be created (") + std::strerror(errno) + ")");
        return false;
    }
    Write(reinterpret_cast<const uint8_t*>(Recording::Magic), sizeof Recording::Magic);
    WriteU16(Recording::FormatVersion);
    WriteU16(0);  // flags
    return true;
}

void RecordingWriter::Append(const RecordedFrame& frame) {
    const uint8_t tag = Recording::FrameTag;
    Write(&tag, 1);
    WriteU16(static_cast<uint16_t>(frame.keys | (frame.stoodStill ? Recording::StoodStillBit : 0)));
    WriteU16(static_cast<uint16_t>(frame.clockReads.size()));
    for (uint32_t read : frame.clockReads) WriteU32(read);
    WriteU32(frame.check);
    ++frameCount;
}

bool RecordingWriter::Finish(bool programEnded, std::string* error) {
    if (file == nullptr) return true;
    const uint8_t mark[2] = {Recording::EndTag, static_cast<uint8_t>(programEnded ? 1 : 0)};
    Write(mark, sizeof mark);
    WriteU32(frameCount);
    WriteU32(crc);
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    if (failed || !closed) {
        *error = path + ": could not be written completely (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

void RecordingWriter::Write(const uint8_t* bytes, size_t count) {
    crc = Crc32(crc, bytes, count);
    if (std::fwrite(bytes, 1, count, file) != count) failed = true;
}

void RecordingWriter::WriteU16(uint16_t value) {
    const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    Write(bytes, sizeof bytes);
}

void RecordingWriter::WriteU32(uint32_t value) {
    uint8_t bytes[4];
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    Write(bytes, sizeof bytes);
}
