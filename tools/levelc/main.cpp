// The level compiler: the demo script's text form to "demolevel.qnl" and back.
//
//   levelc compile script.txt demolevel.qnl
//   levelc decompile demolevel.qnl script.txt
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "LevelText.h"
#include "game/LevelFile.h"

namespace {

// Binary mode hands the bytes over without line-ending translation, which level data needs; a
// script keeps its carriage returns for ParseLevelText to deal with. An empty file counts as read
// and gives an empty string.
bool ReadFile(const char* name, std::string* contents) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return false;
    contents->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Replaces an existing file. If opening fails, the stream is already in its failed state and the
// write does nothing, so the single test at the end covers opening and writing.
bool WriteFile(const char* name, const void* data, size_t size) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), std::streamsize(size));
    return bool(out);
}

// Returns the exit status 1, so a caller can report and leave in one statement; main keeps 2 for a
// wrong command line.
int Fail(const std::string& message) {
    std::fprintf(stderr, "levelc: %s\n", message.c_str());
    return 1;
}

int Compile(const char* source, const char* target) {
    std::string text, error;
    if (!ReadFile(source, &text)) return Fail(std::string(source) + ": cannot read the file");
    std::vector<LevelRecord> records;
    // Parsing comes before the target is opened, so a script with an error leaves an earlier level
    // file as it was.
    if (!ParseLevelText(text, &records, &error)) return Fail(std::string(source) + ": " + error);
    const std::vector<uint8_t> bytes = EncodeLevelFile(records);
    if (!WriteFile(target, bytes.data(), bytes.size()))
        return Fail(std::string(target) + ": cannot write the file");
    return 0;
}

int Decompile(const char* source, const char* target) {
    std::string bytes, problem;
    if (!ReadFile(source, &bytes)) return Fail(std::string(source) + ": cannot read the file");
    std::vector<LevelRecord> records;
    if (!DecodeLevelFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &records,
                         &problem))
        return Fail(std::string(source) + ": " + problem);
    const std::string text = FormatLevelText(records);
    if (!WriteFile(target, text.data(), text.size()))
        return Fail(std::string(target) + ": cannot write the file");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The count is tested first: with argc at 4, argv[1] to argv[3] exist and can be read.
    if (argc == 4 && std::strcmp(argv[1], "compile") == 0) return Compile(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "decompile") == 0) return Decompile(argv[2], argv[3]);
    std::fprintf(stderr,
                 "usage: levelc compile SCRIPT.txt LEVEL.qnl\n"
                 "       levelc decompile LEVEL.qnl SCRIPT.txt\n");
    return 2;
}
