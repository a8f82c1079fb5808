// The music loader: a search folder and Standard MIDI Files loaded from it.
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

class MusicStandInLoader final : public MusicLoader {
public:
    Result SetSearchDirectory(const wchar_t* folder, bool) override {
        // The fault is asked for before the argument is checked, so it wins over ErrInvalidParams;
        // CreateMusicLoader checks its pointer first.
        if (const Result fault = TakeFault(Op::SetSearchDirectory); Failed(fault)) return fault;
        if (folder == nullptr) return ErrInvalidParams;
        folder_ = WideToBytes(folder);
        return Ok;
    }

    // Every failure returns before the segment pointer is written, so the caller's old value
    // stays.
    Result GetObject(const wchar_t* fileName, MusicSegment** segment) override {
        if (const Result fault = TakeFault(Op::GetObject); Failed(fault)) return fault;
        if (fileName == nullptr || segment == nullptr) return ErrInvalidParams;
        std::string path = WideToBytes(fileName);
        // Only a relative name is joined: with folder "music", "a.mid" becomes "music/a.mid",
        // while "/x/a.mid" stays as it is. An empty name stays empty, so it cannot turn into the
        // folder itself.
        if (!folder_.empty() && !path.empty() && path.front() != '/') path = folder_ + "/" + path;
        std::vector<uint8_t> bytes;
        if (!ReadFileForReading(path.c_str(), MaxMidiBytes, &bytes)) return ErrNotFound;
        // The bytes serve this check alone: the segment receives none of them, and they are freed
        // on return.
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
