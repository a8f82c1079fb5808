#include "core/FileProblems.h"

#include <cstdio>
#include <cstring>

#include "platform/Display.h"
#include "platform/Riff.h"
#include "sonorix.h"

namespace {

std::string Format(const char* format, unsigned long long a, unsigned long long b = 0) {
    char text[160];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

const char* KindInGerman(platform::FileKind kind) {
    switch (kind) {
    case platform::FileKind::Fifo: return "eine FIFO (benannte Pipe)";
    case platform::FileKind::Device: return "ein Ger\xE4t";
    case platform::FileKind::Socket: return "ein Socket";
    default: return "eine besondere Datei";
    }
}

// Where a game name is looked for, for a file found in none of them.
std::string PlacesSearched(const char* gameName) {
    const std::string name = platform::TranslatePath(gameName);
    if (!name.empty() && name.front() == '/') return "";
    std::string places;
    for (const std::string& place : platform::ReadingPlaces())
        places += (places.empty() ? " (gesucht in " : ", ") + place;
    return places.empty() ? "" : places + ")";
}

// "" when the file can be read; then its first bytes are in `start`.
std::string Unreadable(const char* gameName, uint64_t largestBytes, char* start, size_t wanted,
                       size_t* got) {
    platform::FileCheck check;
    FILE* file = platform::OpenFileForReading(gameName, largestBytes, &check);
    if (file == nullptr) return RefusalReason(gameName, check);
    *got = std::fread(start, 1, wanted, file);
    std::fclose(file);
    if (*got == 0) return "Datei ist leer (0 Bytes)";
    return "";
}

// What the chunks of a RIFF WAVE file say about its length.
struct WaveShape {
    bool headerCutShort = false;  // the file ends before the sound data begins
    bool dataCutShort = false;    // it ends inside the sound data
    unsigned long long fileBytes = 0;
    unsigned long long neededBytes = 0;  // the end of the data its header gives
};

WaveShape InspectWave(const char* gameName) {
    using platform::ChunkInfo;
    WaveShape shape;
    platform::RiffFile* file = platform::RiffOpen(gameName, platform::MMIO_READ);
    if (file == nullptr) return shape;
    ChunkInfo riff;
    riff.fccType = platform::MakeFourCC('W', 'A', 'V', 'E');
    if (platform::RiffDescend(file, &riff, nullptr, platform::MMIO_FINDRIFF) == 0) {
        const bool riffCut = riff.claimedSize > riff.cksize;
        ChunkInfo first;
        const bool firstWhole =
            platform::RiffDescend(file, &first, &riff, 0) == 0 && first.claimedSize == first.cksize;
        ChunkInfo data;
        data.ckid = platform::MakeFourCC('d', 'a', 't', 'a');
        const bool dataFound =
            firstWhole && platform::RiffAscend(file, &first) == 0 &&
            platform::RiffDescend(file, &data, &riff, platform::MMIO_FINDCHUNK) == 0;
        shape.fileBytes = static_cast<unsigned long long>(platform::RiffSeek(file, 0, 2));
        shape.headerCutShort = riffCut && !dataFound;
        shape.neededBytes = static_cast<unsigned long long>(data.dataOffset) + data.claimedSize;
        shape.dataCutShort = dataFound && shape.fileBytes < shape.neededBytes;
    }
    platform::RiffClose(file);
    return shape;
}

}  // namespace

std::string FileLine(const char* gameName, const std::string& reason) {
    return platform::FindFileForReading(gameName) + ": " + reason;
}

std::string RefusalReason(const char* gameName, const platform::FileCheck& check) {
    using platform::FileRefusal;
    switch (check.refusal) {
    case FileRefusal::None: return "";
    case FileRefusal::Missing: return "Datei fehlt" + PlacesSearched(gameName);
    case FileRefusal::NoPermission: return "Datei nicht lesbar (keine Leseberechtigung)";
    case FileRefusal::Folder: return "ein Ordner, keine Datei";
    case FileRefusal::NotRegular:
        return std::string("keine gew\xF6hnliche Datei, sondern ") + KindInGerman(check.kind);
    case FileRefusal::TooLarge:
        return Format(
            "Datei zu gro\xDF (%llu Bytes, h\xF6"
            "chstens %llu)",
            check.size, check.largest);
    case FileRefusal::Unreadable:
        return std::string("Datei nicht lesbar (") + std::strerror(check.error) + ")";
    }
    return "Datei nicht lesbar";
}

std::string SoundFileProblem(int code, const char* gameName) {
    char start[12] = {};
    size_t got = 0;
    const std::string unreadable =
        Unreadable(gameName, platform::LargestRiffFileBytes, start, sizeof start, &got);
    if (!unreadable.empty()) return unreadable;
    if (code == SX_NotPcm) {
        const bool riffWave = got == sizeof start && std::memcmp(start, "RIFF", 4) == 0 &&
                              std::memcmp(start + 8, "WAVE", 4) == 0;
        if (!riffWave) return "keine Wave-Datei";
        const WaveShape shape = InspectWave(gameName);
        if (shape.headerCutShort)
            return Format("Wave-Kopf unvollst\xE4ndig (die Datei endet nach %llu Bytes)",
                          shape.fileBytes);
        return "Wave-Datei, die das Spiel nicht abspielen kann (nur PCM, "
               "der Format-Block vor den Daten)";
    }
    char text[64];
    std::snprintf(text, sizeof text, "nicht ladbar (Fehler %d)", code);
    return text;
}

std::string SoundFileShortfall(const char* gameName) {
    const WaveShape shape = InspectWave(gameName);
    if (!shape.dataCutShort) return "";
    return Format("Datei zu kurz (%llu Bytes, die Klangdaten brauchen %llu)", shape.fileBytes,
                  shape.neededBytes);
}

std::string PictureFileProblem(const char* gameName) {
    char start[2] = {};
    size_t got = 0;
    const std::string unreadable =
        Unreadable(gameName, platform::LargestBitmapFileBytes, start, sizeof start, &got);
    if (!unreadable.empty()) return unreadable;
    if (got < 2 || start[0] != 'B' || start[1] != 'M') return "keine BMP-Datei";
    return "keine lesbare BMP-Datei";
}
