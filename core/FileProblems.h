// Why a data file could not be used, in a few German words, for the line of
// its message that names the file.
#pragma once
#include <string>

// "<where the file is, or would be>: <reason>".
std::string FileLine(const char* gameName, const std::string& reason);

// A sound file that LoadDirectSound or LoadDirectSoundStream refused with `code`.
std::string SoundFileProblem(int code, const char* gameName);
// A picture file that could not be loaded.
std::string PictureFileProblem(const char* gameName);
