// Every fuzz target reads its input from a file: the readers take game file
// names. The target works in a private temporary folder of its own, entered
// once at start-up, so the game's relative names ("data\\x") land inside it.
#pragma once
#include <cstddef>
#include <cstdint>

// Creates the folder (with a data/ folder in it), makes it the working
// folder and removes it again when the program ends.
void EnterScratchFolder();

// Writes the input to `path` (relative to the scratch folder), replacing the
// previous one. Aborts when it cannot: a fuzz run without its file is no run.
void WriteInputFile(const char* path, const uint8_t* data, size_t size);
