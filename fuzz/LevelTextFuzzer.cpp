// The level compiler's text parser: any text as a script. What it accepts
// must come back unchanged through the compiler's own decompiled form.
#include <cstdlib>
#include <string>
#include <vector>

#include "LevelText.h"
#include "game/LevelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<LevelRecord> records;
    std::string error;
    if (!ParseLevelText(text, &records, &error)) {
        if (error.empty() || !records.empty()) std::abort();
        return 0;
    }
    std::vector<LevelRecord> again;
    if (!ParseLevelText(FormatLevelText(records), &again, &error)) std::abort();
    if (EncodeLevelFile(records) != EncodeLevelFile(again)) std::abort();
    return 0;
}
