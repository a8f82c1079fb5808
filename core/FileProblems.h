// Why a data file could not be used, in a few German words, for the line of
// its message that names the file.
#pragma once
#include <string>

#include "platform/Files.h"

// "<where the file is, or would be>: <reason>".
std::string FileLine(const char* gameName, const std::string& reason);

// Why the platform refused to read the file: missing (with the places
// searched), a folder, no permission, not a regular file, too large.
std::string RefusalReason(const char* gameName, const platform::FileCheck& check);

// A sound file that LoadDirectSound or LoadDirectSoundStream refused with `code`.
std::string SoundFileProblem(int code, const char* gameName);
// A sound file that loaded but ends before its sound data does: "" when it
// is whole.
std::string SoundFileShortfall(const char* gameName);
// A picture file that could not be loaded.
std::string PictureFileProblem(const char* gameName);
