// Loading the demo script. The file is opened for reading only, so an
// installed, read-only script loads too; a broken file is refused whole.
#include "game/Level.h"

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "game/LevelFile.h"
#include "platform/Files.h"
#include "platform/Window.h"
#include "core/ShellState.h"

namespace {

bool ReadWholeFile(const char* fileName, std::vector<uint8_t>* bytes) {
    FILE* file = platform::OpenFileForReading(fileName);
    if (!file) return false;
    uint8_t chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes->insert(bytes->end(), chunk, chunk + got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return !failed;
}

void Refuse(const char* fileName, const std::string& problem) {
    const std::string text = std::string(fileName) + ": " + problem;
    platform::MessageBox(mainWindow, text.c_str(), "Meldung", platform::MB_OK);
}

}  // namespace

Level::~Level() { FreeLevel(); }

bool Level::LoadLevel(const char* fileName) {
    FreeLevel();
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(fileName, &bytes)) {
        Refuse(fileName, "Datei fehlt oder ist nicht lesbar");
        return false;
    }
    std::vector<LevelRecord> decoded;
    std::string problem;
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
