// Loading the demo script. The file is opened for reading only, so an
// installed, read-only script loads too; a broken file is refused whole.
#include "game/Level.h"

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "core/ShellState.h"
#include "game/LevelFile.h"
#include "platform/Files.h"
#include "platform/Window.h"

namespace {

// The count first, then the file's size against it, and only then exactly
// that many bytes: a huge file (or a link to an endless device) costs no more
// than the script it claims to be. False with the problem when it is refused.
bool ReadLevelImage(FILE* file, std::vector<uint8_t>* bytes, std::string* problem) {
    uint8_t count[LevelCountSize] = {};
    const size_t got = std::fread(count, 1, sizeof count, file);
    if (got < sizeof count) {
        if (std::ferror(file)) return false;
        std::vector<LevelRecord> none;
        return DecodeLevelFile(count, got, &none, problem);  // says it is too short
    }
    if (std::fseek(file, 0, SEEK_END) != 0) return false;
    const long size = std::ftell(file);
    if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) return false;
    if (!CheckLevelCount(ReadLevelCount(count), static_cast<unsigned long long>(size), problem))
        return false;
    bytes->resize(static_cast<size_t>(size));
    return std::fread(bytes->data(), 1, bytes->size(), file) == bytes->size();
}

void Refuse(const char* fileName, const std::string& problem) {
    const std::string text = std::string(fileName) + ": " + problem;
    platform::MessageBox(shellState.mainWindow, text.c_str(), "Meldung", platform::MB_OK);
}

}  // namespace

Level::~Level() { FreeLevel(); }

bool Level::LoadLevel(const char* fileName) {
    FreeLevel();
    std::vector<uint8_t> bytes;
    std::string problem;
    FILE* file = platform::OpenFileForReading(fileName);
    const bool read = file != nullptr && ReadLevelImage(file, &bytes, &problem);
    if (file != nullptr) std::fclose(file);
    if (!read) {
        Refuse(fileName, problem.empty() ? "Datei fehlt oder ist nicht lesbar" : problem);
        return false;
    }
    std::vector<LevelRecord> decoded;
    if (!DecodeLevelFile(bytes.data(), bytes.size(), &decoded, &problem)) {
        Refuse(fileName, problem);
        return false;
    }
    records = new (std::nothrow) LevelRecord[decoded.size()];
    if (!records) {
        Refuse(fileName, "zu wenig Speicher f\xFCr das Skript");
        return false;
    }
    for (size_t k = 0; k < decoded.size(); ++k) records[k] = decoded[k];
    recordCount = int32_t(decoded.size());
    return true;
}

void Level::FreeLevel() {
    delete[] records;
    records = nullptr;
    recordCount = 0;
}
