/*
 * Serialises frames into the layout that Recording::Parse reads. The Put methods gather bytes in
 * block and fold them into the running crc; WriteBlock then sends the block off. Open must succeed
 * before Append is called, and Finish ends the file. The first error is kept in failure, which
 * stops later writes without stopping the game, and Finish reports it.
 */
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
    // Unbuffered: every block is one write, and nothing waits in memory.
    std::setvbuf(file, nullptr, _IONBF, 0);
    Put(reinterpret_cast<const uint8_t*>(Recording::Magic), sizeof Recording::Magic);
    PutU16(Recording::FormatVersion);
    PutU16(0);  // flags
    WriteBlock();
    return true;
}

void RecordingWriter::Append(const RecordedFrame& frame) {
    const uint8_t tag = Recording::FrameTag;
    Put(&tag, 1);
    // The flag shares the key word: key bits 0x0001 in a frame that stood still are stored as
    // 0x8001.
    PutU16(static_cast<uint16_t>(frame.keys | (frame.stoodStill ? Recording::StoodStillBit : 0)));
    PutU16(static_cast<uint16_t>(frame.clockReads.size()));
    for (uint32_t read : frame.clockReads) PutU32(read);
    PutU32(frame.check);
    ++frameCount;
    WriteBlock();
    // frameCount goes on counting after a failure and framesWritten does not, so the messages name
    // only frames that reached the file.
    if (failure == 0) framesWritten = frameCount;
}

bool RecordingWriter::Finish(bool programEnded, std::string* error) {
    if (file == nullptr) return true;
    const uint8_t mark[2] = {Recording::EndTag, static_cast<uint8_t>(programEnded ? 1 : 0)};
    Put(mark, sizeof mark);
    PutU32(frameCount);
    // crc is passed by value before Put folds these four bytes in, so the stored sum ends with the
    // frame count, as Parse expects.
    PutU32(crc);
    WriteBlock();
    // Closing can fail too, but an earlier error is the one reported. file is cleared either way,
    // or the destructor would close it again.
    if (std::fclose(file) != 0 && failure == 0) failure = errno;
    file = nullptr;
    if (failure != 0) {
        *error = path + ": could not be written completely (" + std::strerror(failure) +
                 "); it keeps its first " + std::to_string(framesWritten) +
                 " frames, without its end mark";
        return false;
    }
    return true;
}

void RecordingWriter::WriteBlock() {
    // After a failed write the file ends with whole frames; a later write
    // that worked again would leave a gap.
    errno = 0;
    if (failure == 0 && std::fwrite(block.data(), 1, block.size(), file) != block.size()) {
        // EIO stands in when fwrite leaves errno at 0, because a failure of 0 means that no write
        // has failed.
        failure = errno != 0 ? errno : EIO;
        std::fprintf(stderr,
                     "QuarnetDemo: %s: cannot be written (%s); the game plays on, and the "
                     "recording keeps its first %u frames\n",
                     path.c_str(), std::strerror(failure), framesWritten);
    }
    block.clear();
}

void RecordingWriter::Put(const uint8_t* bytes, size_t count) {
    crc = Crc32(crc, bytes, count);
    block.insert(block.end(), bytes, bytes + count);
}

void RecordingWriter::PutU16(uint16_t value) {
    const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    Put(bytes, sizeof bytes);
}

void RecordingWriter::PutU32(uint32_t value) {
    uint8_t bytes[4];
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    Put(bytes, sizeof bytes);
}
