#pragma once

namespace ortolan {

struct Session;

// Moves the results gathered in the scratch file into the listing, each
// record cut to 130 columns and stripped of trailing blanks (a blank record
// keeps one blank), and leaves an empty scratch file.
void COPY(Session& session);

}  // namespace ortolan
