// The recording reader: any bytes as a recording. An accepted recording,
// written out again, gives back the very same bytes; one cut short (without
// its end mark) gives back the bytes of its whole frames, a start of the input.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "shell/Recording.h"
#include "shell/RecordingWriter.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterScratchFolder();
    return 0;
}

std::vector<uint8_t> FileBytes(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    Recording recording;
    std::string error;
    if (!Recording::Parse(bytes, "input.qnr", &recording, &error)) {
        if (error.rfind("input.qnr: ", 0) != 0) std::abort();  // every refusal names the file
        return 0;
    }
    const char* copy = "again.qnr";
    std::remove(copy);
    RecordingWriter writer;
    if (!writer.Open(copy, &error)) std::abort();
    for (const RecordedFrame& frame : recording.frames) writer.Append(frame);
    if (recording.cutShort) {
        const std::vector<uint8_t> kept = FileBytes(copy);
        if (kept.size() > bytes.size() || !std::equal(kept.begin(), kept.end(), bytes.begin()))
            std::abort();
        return 0;
    }
    if (!writer.Finish(recording.programEnded, &error)) std::abort();
    if (FileBytes(copy) != bytes) std::abort();
    return 0;
}
