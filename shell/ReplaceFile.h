// Writing a small file so that an interrupted write leaves the old one whole.
#pragma once
#include <string>

// Writes `text` to a new file beside `path` (making the folder when it is
// missing), makes it durable and renames it over `path`. False with the
// reason when any step fails; nothing is left behind then.
bool ReplaceFile(const std::string& path, const std::string& text, std::string* reason);
