// Writing a small file so that an interrupted write leaves the old one whole.
#pragma once
#include <string>

// Writes `text` to a new file beside `path` (making the folder when it is
// missing), makes it durable and renames it over `path`, keeping the old
// file's mode (0644 for a new one); a linked `path` is written where the link
// leads. What earlier writes cut short left beside it is removed first.
// False with the reason when any step fails; nothing is left behind then.
bool ReplaceFile(const std::string& path, const std::string& text, std::string* reason);
