/*
 * Turns a recording's bytes back into frames and refuses damaged ones. Load reads the file and
 * hands its bytes to Parse, which walks them with a ByteReader: an 8-byte header, tagged frames,
 * then an end mark with a frame count and a checksum. Frames collect in a local list and move to
 * the caller's Recording only once the file is accepted, whole or cut short. PackKeys and
 * UnpackKeys share the keyBits table, whose order is therefore part of the file format.
 */
#include "shell/Recording.h"

#include <cstring>
#include <iterator>

#include "platform/Files.h"
#include "shell/Crc32.h"

namespace {

// The key flags in the order of their bits.
constexpr uint8_t KeyState::*keyBits[] = {
    &KeyState::right, &KeyState::left,  &KeyState::up,   &KeyState::down,
    &KeyState::fire,  &KeyState::space, &KeyState::keyE, &KeyState::escape,
    &KeyState::keyS,  &KeyState::keyP,  &KeyState::keyT, &KeyState::pause,
};
// Twelve flags give 0x0FFF, which stays clear of StoodStillBit (0x8000); a sixteenth flag would
// collide with it.
constexpr uint16_t KeyBitsMask = (1u << std::size(keyBits)) - 1;

// Reads little-endian numbers from the bytes; running out sets `ranOut`.
class ByteReader {
public:
    // Keeps a reference, so the bytes must outlive the reader.
    explicit ByteReader(const std::vector<uint8_t>& source) : bytes(source) {}
    bool AtEnd() const { return position >= bytes.size(); }
    size_t Position() const { return position; }
    bool RanOut() const { return ranOut; }

    uint32_t Read(int count) {
        // position never passes bytes.size(), so the subtraction cannot wrap. A short read jumps
        // to the end, which makes the reads after it fail too; Parse can thus read a whole frame
        // and ask RanOut once.
        if (bytes.size() - position < static_cast<size_t>(count)) {
            ranOut = true;
            position = bytes.size();
            return 0;
        }
        uint32_t value = 0;
        // The lowest byte comes first: 0x34 0x12 reads as 0x1234.
        for (int i = 0; i < count; ++i)
            value |= static_cast<uint32_t>(bytes[position++]) << (8 * i);
        return value;
    }

private:
    const std::vector<uint8_t>& bytes;
    size_t position = 0;
    bool ranOut = false;
};

// The result is false in every case, so a caller can set the error and leave in one return
// statement.
bool Refuse(const std::string& name, const std::string& reason, std::string* error) {
    *error = name + ": " + reason;
    return false;
}

}  // namespace

bool Recording::Load(const std::string& path, Recording* recording, std::string* error) {
    std::vector<uint8_t> bytes;
    platform::FileCheck check;
    if (!platform::ReadRegularFile(path, LargestFileBytes, &bytes, &check))
        return Refuse(path, "cannot be read (" + platform::RefusalText(check) + ")", error);
    return Parse(bytes, path, recording, error);
}

bool Recording::Parse(const std::vector<uint8_t>& bytes, const std::string& name,
                      Recording* recording, std::string* error) {
    if (bytes.size() < HeaderSize || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0)
        return Refuse(name, "is not a recording of this game (its first bytes are wrong)", error);
    ByteReader reader(bytes);
    reader.Read(sizeof Magic);
    const uint32_t version = reader.Read(2);
    if (version != FormatVersion)
        return Refuse(name,
                      "is a recording of format version " + std::to_string(version) +
                          "; this game plays version " + std::to_string(FormatVersion),
                      error);
    if (reader.Read(2) != 0) return Refuse(name, "is damaged: its header has unknown flags", error);

    std::vector<RecordedFrame> frames;
    // Without its end mark the file holds the frames written before the game
    // was stopped; each one's check still tells a changed game or damage.
    const auto cutShort = [&frames, &name, recording, error]() {
        if (frames.empty())
            return Refuse(name, "is cut short after frame 0: its end mark is missing", error);
        recording->frames = std::move(frames);
        recording->programEnded = false;
        recording->cutShort = true;
        return true;
    };
    for (;;) {
        // The file may end exactly between two frames; the frames read so far are then whole.
        if (reader.AtEnd()) return cutShort();
        const uint32_t tag = reader.Read(1);
        if (tag == EndTag) break;
        const std::string where = "is damaged: frame " + std::to_string(frames.size() + 1);
        if (tag != FrameTag) return Refuse(name, where + " has an unknown mark", error);
        RecordedFrame frame;
        const uint32_t keyWord = reader.Read(2);
        frame.keys = static_cast<uint16_t>(keyWord & KeyBitsMask);
        frame.stoodStill = (keyWord & StoodStillBit) != 0;
        const uint32_t reads = reader.Read(2);
        if (reads > MaxClockReads)
            return Refuse(name, where + " claims " + std::to_string(reads) + " clock readings",
                          error);
        for (uint32_t i = 0; i < reads && !reader.RanOut(); ++i)
            frame.clockReads.push_back(reader.Read(4));
        frame.check = reader.Read(4);
        // Asked before the frame is kept, so a last frame that was only half written is dropped
        // instead of joining the list with zeros in it.
        if (reader.RanOut()) return cutShort();
        if (keyWord & ~(KeyBitsMask | StoodStillBit))
            return Refuse(name, where + " holds unknown keys", error);
        frames.push_back(std::move(frame));
    }
    const uint32_t ending = reader.Read(1);
    const uint32_t frameCount = reader.Read(4);
    // Taken before the checksum itself is read, so the sum covers everything from the magic to the
    // frame count.
    const size_t checksummed = reader.Position();
    const uint32_t checksum = reader.Read(4);
    // A file that breaks off inside its end mark counts as cut short as well, since the frames
    // before the mark are complete.
    if (reader.RanOut()) return cutShort();
    if (!reader.AtEnd()) return Refuse(name, "is damaged: bytes follow its end mark", error);
    if (Crc32(0, bytes.data(), checksummed) != checksum)
        return Refuse(name, "is damaged: its checksum does not match its contents", error);
    if (ending > 1) return Refuse(name, "is damaged: its end mark is unknown", error);
    if (frameCount != frames.size())
        return Refuse(name,
                      "is damaged: its end mark counts " + std::to_string(frameCount) +
                          " frames but it holds " + std::to_string(frames.size()),
                      error);
    recording->frames = std::move(frames);
    recording->programEnded = ending == 1;
    recording->cutShort = false;
    return true;
}

// keyBits[i] becomes bit i: right and fire held together give 0x0001 | 0x0010 = 0x0011.
uint16_t Recording::PackKeys(const KeyState& keys) {
    uint16_t bits = 0;
    for (size_t i = 0; i < std::size(keyBits); ++i)
        if (keys.*keyBits[i]) bits |= static_cast<uint16_t>(1u << i);
    return bits;
}

// Bits beyond the key flags are ignored, so a word that still holds StoodStillBit unpacks to the
// same keys.
KeyState Recording::UnpackKeys(uint16_t bits) {
    KeyState keys = {};
    for (size_t i = 0; i < std::size(keyBits); ++i)
        if (bits & (1u << i)) keys.*keyBits[i] = 1;
    return keys;
}
