// The level reader: any bytes as "demolevel.qnl". A refused file leaves the
// level empty; an accepted one holds at least one record.
#include <cstdlib>

#include "ScratchFolder.h"
#include "game/Level.h"
#include "platform/Host.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::host::UseHeadless();
    EnterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteInputFile(LevelFileName, data, size);
    Level level;
    const bool loaded = level.LoadLevel();
    const bool empty = level.recordCount == 0 && level.records == nullptr;
    if (loaded == empty) std::abort();
    // A refusal is one message box; keep the record of them from growing.
    if (platform::host::MessageBoxes().size() != (loaded ? 0u : 1u)) std::abort();
    platform::host::ClearMessageBoxes();
    return 0;
}
