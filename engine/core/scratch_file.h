#pragma once

#include <cstdio>
#include <string>

namespace ortolan {

// The folder of scratch files: $TMPDIR when it is set and not empty, else
// /tmp, as Unix programs do.
std::string scratchFolder();

// An anonymous scratch file in that folder, open for reading and writing:
// it has no name (or loses it at once), so nothing is left behind however
// the run ends. Null with the system's error number when it cannot be made.
std::FILE* makeScratchFile(int& error);

}  // namespace ortolan
