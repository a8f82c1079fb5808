// The game names its data files with a folder and a backslash ("data\laser.qnw").
#pragma once
#include <string_view>

// "laser.qnw" of "data\laser.qnw": the file's name inside the data folder.
constexpr std::string_view DataFileName(std::string_view path) {
    return path.substr(path.rfind('\\') + 1);
}
