/*
 * Explains a failed load by opening the file again, going from the most basic cause to the most
 * specific. SoundFileProblem and PictureFileProblem first ask Unreadable, which passes on the
 * platform's refusal through RefusalReason, and only then judge the contents by their headers. An
 * empty string from a helper means that its step found nothing wrong. Umlauts are written as
 * single Latin-1 bytes.
 */
#include "core/FileProblems.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/Display.h"
#include "platform/Riff.h"
#include "sonorix.h"

namespace {

// A BMP's file header and its usual 40-byte info header.
constexpr size_t BitmapHeadersBytes = 14 + 40;

// `format` may hold up to two %llu and no other conversion; with one, `b` is ignored. Text beyond
// 159 characters is cut off.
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
    // The first place opens the bracket: places a and b give " (gesucht in a, b)".
    for (const std::string& place : platform::ReadingPlaces())
        places += (places.empty() ? " (gesucht in " : ", ") + place;
    return places.empty() ? "" : places + ")";
}

// "" when the file can be read; then its first bytes are in `start`, and
// its size in `fileBytes` when asked for.
std::string Unreadable(const char* gameName, uint64_t largestBytes, char* start, size_t wanted,
                       size_t* got, uint64_t* fileBytes = nullptr) {
    // A file shorter than `wanted` is no error here; `*got` says how much of `start` was filled.
    platform::FileCheck check;
    FILE* file = platform::OpenFileForReading(gameName, largestBytes, &check);
    if (file == nullptr) return RefusalReason(gameName, check);
    *got = std::fread(start, 1, wanted, file);
    std::fclose(file);
    if (fileBytes != nullptr) *fileBytes = check.size;
    if (*got == 0) return "Datei ist leer (0 Bytes)";
    return "";
}

// Starts at the last byte, so bytes[0] ends lowest: 01 02 gives 0x0201, or 513. With `count` above
// 4 the highest bytes would be shifted out.
uint32_t Little(const unsigned char* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
    return value;
}

// The bytes an uncompressed BMP's headers say it takes: where its pixels
// begin and how many rows of how many bytes follow. 0 when they do not say
// (a compressed picture).
uint64_t BitmapBytesNeeded(const unsigned char headers[BitmapHeadersBytes]) {
    constexpr uint32_t Uncompressed = 0;
    constexpr uint32_t InfoHeaderBytes = 40;  // older, smaller headers place their sizes elsewhere
    if (Little(headers + 14, 4) < InfoHeaderBytes) return 0;
    const uint64_t pixelsAt = Little(headers + 10, 4);
    // Both are signed: a negative height marks rows stored top down. In 64 bits even the lowest
    // 32-bit value can be negated.
    const int64_t width = static_cast<int32_t>(Little(headers + 18, 4));
    const int64_t height = static_cast<int32_t>(Little(headers + 22, 4));
    const uint64_t bitsPerPixel = Little(headers + 28, 2);
    if (Little(headers + 30, 4) != Uncompressed) return 0;
    // Rows are padded to a multiple of 4 bytes: 150 pixels of 24 bits are 3600 bits, and (3600 +
    // 31) / 32 * 4 gives 452 bytes, not 450.
    const uint64_t rowBytes =
        (static_cast<uint64_t>(width < 0 ? -width : width) * bitsPerPixel + 31) / 32 * 4;
    return pixelsAt + rowBytes * static_cast<uint64_t>(height < 0 ? -height : height);
}

// What the chunks of a RIFF WAVE file say about its length.
struct WaveShape {
    bool headerCutShort = false;  // the file ends before the sound data begins
    bool dataCutShort = false;    // it ends inside the sound data
    unsigned long long fileBytes = 0;
    unsigned long long neededBytes = 0;  // the end of the data its header gives
    bool formatRead = false;             // the format chunk comes first and is whole
    platform::WaveFormat format;
};

// The fields of a format chunk's first 16 bytes.
platform::WaveFormat DecodeWaveFormat(const unsigned char bytes[16]) {
    platform::WaveFormat format;
    format.formatTag = static_cast<uint16_t>(Little(bytes, 2));
    format.channels = static_cast<uint16_t>(Little(bytes + 2, 2));
    format.samplesPerSec = Little(bytes + 4, 4);
    format.avgBytesPerSec = Little(bytes + 8, 4);
    format.blockAlign = static_cast<uint16_t>(Little(bytes + 12, 2));
    format.bitsPerSample = static_cast<uint16_t>(Little(bytes + 14, 2));
    return format;
}

// Walks the chunks in file order: RIFF, the first one inside it, then data. A file that does not
// open or is no RIFF WAVE gives the defaults, with every flag false.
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
        unsigned char formatBytes[16];
        // The order of the tests matters: 16 bytes are read only from a whole first chunk named
        // fmt, and fewer bytes leave formatRead false.
        shape.formatRead = firstWhole && first.ckid == platform::MakeFourCC('f', 'm', 't', ' ') &&
                           platform::RiffRead(file, formatBytes, sizeof formatBytes) ==
                               static_cast<int32_t>(sizeof formatBytes);
        if (shape.formatRead) shape.format = DecodeWaveFormat(formatBytes);
        ChunkInfo data;
        data.ckid = platform::MakeFourCC('d', 'a', 't', 'a');
        // Leaving the first chunk puts the search for data behind it.
        const bool dataFound =
            firstWhole && platform::RiffAscend(file, &first) == 0 &&
            platform::RiffDescend(file, &data, &riff, platform::MMIO_FINDCHUNK) == 0;
        // Offset 0 from the end gives the file's length. It moves the position, so it comes after
        // the chunk search.
        shape.fileBytes = static_cast<unsigned long long>(platform::RiffSeek(file, 0, 2));
        // Needs both signs: a RIFF chunk that is whole but has no data chunk leaves this false.
        shape.headerCutShort = riffCut && !dataFound;
        // Without a data chunk this sum means nothing, so dataCutShort asks dataFound first. Data
        // at 44 claiming 2000 bytes needs 2044; a file of 1000 is cut short.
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
    // Without a default a compiler can warn about a refusal not handled here; the return after the
    // switch serves values outside the enum.
    switch (check.refusal) {
    case FileRefusal::None: return "";
    case FileRefusal::Missing: return "Datei fehlt" + PlacesSearched(gameName);
    case FileRefusal::NoPermission: return "Datei nicht lesbar (keine Leseberechtigung)";
    case FileRefusal::Folder: return "ein Ordner, keine Datei";
    case FileRefusal::NotRegular:
        return std::string("keine gew\xF6hnliche Datei, sondern ") + KindInGerman(check.kind);
    case FileRefusal::TooLarge:
        // The literal is split because a hex escape takes in every hex digit that follows: \xF6
        // would swallow the c of "chstens".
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
    // This code covers three cases, told apart here: no RIFF WAVE at all, one cut off before its
    // data, and one of a kind the game does not play.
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
    char text[160];
    const WaveShape shape = InspectWave(gameName);
    const platform::WaveFormat& format = shape.format;
    // The format fields come from the file only when formatRead is set, so it is tested before
    // them.
    if (code == SX_CreateBufferFailed && shape.formatRead && !platform::IsPlayableFormat(format)) {
        std::snprintf(text, sizeof text,
                      "Wave-Format, das das Spiel nicht abspielen kann (%u Kan\xE4le, %u Bit, "
                      "%u Hz, %u Bytes je Block, %u Bytes je Sekunde)",
                      format.channels, format.bitsPerSample, format.samplesPerSec,
                      format.blockAlign, format.avgBytesPerSec);
        return text;
    }
    std::snprintf(text, sizeof text, "nicht ladbar (Fehler %d)", code);
    return text;
}

std::string SoundFileShortfall(const char* gameName) {
    const WaveShape shape = InspectWave(gameName);
    // Also empty when the file does not open or no data chunk is found, so it says something only
    // after a successful load.
    if (!shape.dataCutShort) return "";
    return Format("Datei zu kurz (%llu Bytes, die Klangdaten brauchen %llu)", shape.fileBytes,
                  shape.neededBytes);
}

std::string PictureFileProblem(const char* gameName) {
    char start[BitmapHeadersBytes] = {};
    size_t got = 0;
    uint64_t fileBytes = 0;
    const std::string unreadable = Unreadable(gameName, platform::LargestBitmapFileBytes, start,
                                              sizeof start, &got, &fileBytes);
    if (!unreadable.empty()) return unreadable;
    // The signature is tested before the length, so a short file of another kind is not called a
    // cut BMP.
    if (got < 2 || start[0] != 'B' || start[1] != 'M') return "keine BMP-Datei";
    if (got < sizeof start)
        return Format("BMP-Kopf unvollst\xE4ndig (die Datei endet nach %llu Bytes)", got);
    const uint64_t needed = BitmapBytesNeeded(reinterpret_cast<const unsigned char*>(start));
    // `needed` is 0 when the headers do not say; no size is below that, so the general reason
    // follows.
    if (fileBytes < needed)
        return Format("Datei zu kurz (%llu Bytes, die Bilddaten brauchen %llu)", fileBytes, needed);
    return "keine lesbare BMP-Datei";
}
