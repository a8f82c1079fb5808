#include "core/FileProblems.h"

#include <cstdio>
#include <cstring>

#include "platform/Files.h"
#include "sonorix.h"

namespace {

// The first bytes of the file; false when it cannot be read at all.
bool ReadStart(const char* gameName, char* bytes, size_t wanted, size_t* got) {
    FILE* file = platform::OpenFileForReading(gameName);
    if (file == nullptr) return false;
    *got = std::fread(bytes, 1, wanted, file);
    std::fclose(file);
    return true;
}

// "" when the file is there and readable.
std::string MissingOrUnreadable(const char* gameName, char* start, size_t wanted, size_t* got) {
    if (!platform::IsFoundForReading(gameName)) return "Datei fehlt";
    if (!ReadStart(gameName, start, wanted, got)) return "Datei nicht lesbar";
    if (*got == 0) return "Datei ist leer (0 Bytes)";
    return "";
}

}  // namespace

std::string FileLine(const char* gameName, const std::string& reason) {
    return platform::FindFileForReading(gameName) + ": " + reason;
}

std::string SoundFileProblem(int code, const char* gameName) {
    char start[12] = {};
    size_t got = 0;
    const std::string missing = MissingOrUnreadable(gameName, start, sizeof start, &got);
    if (!missing.empty()) return missing;
    if (code == SX_NotPcm) {
        const bool riffWave = got == sizeof start && std::memcmp(start, "RIFF", 4) == 0 &&
                              std::memcmp(start + 8, "WAVE", 4) == 0;
        if (!riffWave) return "keine Wave-Datei";
        return "Wave-Datei, die das Spiel nicht abspielen kann (nur PCM, "
               "der Format-Block vor den Daten)";
    }
    char text[64];
    std::snprintf(text, sizeof text, "nicht ladbar (Fehler %d)", code);
    return text;
}

std::string PictureFileProblem(const char* gameName) {
    char start[2] = {};
    size_t got = 0;
    const std::string missing = MissingOrUnreadable(gameName, start, sizeof start, &got);
    if (!missing.empty()) return missing;
    if (got < 2 || start[0] != 'B' || start[1] != 'M') return "keine BMP-Datei";
    return "keine lesbare BMP-Datei";
}
