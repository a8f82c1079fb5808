// Loading the demo script. The file is opened for reading only, so an
// installed, read-only script loads too; a broken file is refused whole.
#include "game/Level.h"

#include <new>
#include <string>
#include <vector>

#include "core/FileProblems.h"
#include "core/ShellState.h"
#include "game/LevelFile.h"
#include "platform/Files.h"
#include "platform/Window.h"

namespace {

void Refuse(const char* fileName, const std::string& problem) {
    const std::string text = FileLine(fileName, problem);
    platform::MessageBox(shellState.mainWindow, text.c_str(), "Meldung", platform::MB_OK);
}

}  // namespace

Level::~Level() { FreeLevel(); }

bool Level::LoadLevel(const char* fileName) {
    FreeLevel();
    // No script is larger than the bound, so a huge file (or a link to an
    // endless device) costs nothing before it is refused.
    std::vector<uint8_t> bytes;
    platform::FileCheck check;
    if (!platform::ReadFileForReading(fileName, LargestLevelFileBytes, &bytes, &check)) {
        Refuse(fileName, RefusalReason(fileName, check));
        return false;
    }
    std::string problem;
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
