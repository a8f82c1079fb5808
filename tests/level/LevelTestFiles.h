// Level files written on the spot for the level tests.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/Scratch.h"

inline std::string LevelTestPath(const std::string& name) {
    return (ScratchFolder() / name).string();
}

inline std::string WriteLevelTestFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = LevelTestPath(name);
    std::filesystem::remove(path);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

inline void PutInt(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(uint32_t(value) >> (8 * i));
}

// A file image of `count` records, all zero, with the count in front.
inline std::vector<uint8_t> LevelImage(int32_t count, size_t records) {
    std::vector<uint8_t> bytes(4 + 160 * records);
    PutInt(bytes, 0, count);
    return bytes;
}
