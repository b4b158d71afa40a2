#pragma once

#include <string>

namespace ortolan {

// Whether both names lead to one existing file (the same device and inode,
// links followed).
bool sameFile(const std::string& a, const std::string& b);

// Whether writing to both names would write one file: they lead to one
// existing file, or neither exists and both would be made as the same
// entry of the same folder (`out.json` and `./sub/../out.json`, or a name
// through a link to the folder). Character devices (/dev/null, a terminal)
// are no file a second write could spoil, and count as different.
bool sameTarget(const std::string& a, const std::string& b);

}  // namespace ortolan
