// The music loader: a search folder and Standard MIDI Files loaded from it.
#include <cstdio>
#include <string>
#include <vector>

#include "music/MusicMidiFile.h"
#include "music/MusicSegment.h"
#include "music/MusicText.h"
#include "platform/Faults.h"
#include "platform/Files.h"
#include "platform/Music.h"
#include "sound/SoundReferences.h"

namespace platform {
namespace {

constexpr size_t MaxMidiBytes = 16 * 1024 * 1024;

// The whole file, or false when it cannot be read or is too large for music.
bool ReadWholeFile(const std::string& name, std::vector<uint8_t>* bytes) {
    FILE* file = OpenFileForReading(name.c_str());
    if (file == nullptr) return false;
    uint8_t block[4096];
    size_t read = 0;
    while ((read = std::fread(block, 1, sizeof block, file)) > 0 && bytes->size() <= MaxMidiBytes) {
        bytes->insert(bytes->end(), block, block + read);
    }
    const bool whole = std::ferror(file) == 0 && bytes->size() <= MaxMidiBytes;
    std::fclose(file);
    return whole;
}

class MusicStandInLoader final : public MusicLoader {
public:
    Result SetSearchDirectory(const wchar_t* folder, bool) override {
        if (const Result fault = TakeFault(Op::SetSearchDirectory); Failed(fault)) return fault;
        if (folder == nullptr) return ErrInvalidParams;
        folder_ = WideToBytes(folder);
        return Ok;
    }

    Result GetObject(const wchar_t* fileName, MusicSegment** segment) override {
        if (const Result fault = TakeFault(Op::GetObject); Failed(fault)) return fault;
        if (fileName == nullptr || segment == nullptr) return ErrInvalidParams;
        std::string path = WideToBytes(fileName);
        if (!folder_.empty() && !path.empty() && path.front() != '/') path = folder_ + "/" + path;
        std::vector<uint8_t> bytes;
        if (!ReadWholeFile(path, &bytes)) return ErrNotFound;
        if (!IsStandardMidiFile(bytes)) return ErrBadFormat;
        *segment = new MusicStandInSegment;
        return Ok;
    }

    uint32_t Release() override { return ReleaseReference(this, references_); }

private:
    uint32_t references_ = 1;
    std::string folder_;
};

}  // namespace

Result CreateMusicLoader(MusicLoader** loader) {
    if (loader == nullptr) return ErrInvalidParams;
    if (const Result fault = TakeFault(Op::CreateLoader); Failed(fault)) return fault;
    *loader = new MusicStandInLoader;
    return Ok;
}

}  // namespace platform
