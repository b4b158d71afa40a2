#pragma once

namespace ortolan {

struct Session;

// Echoes the current card into the listing: an empty line, " Input---" and
// columns 1..80, then each non-blank continuation segment on a line of its
// own. When the input page is full (55 lines), the results gathered so far
// are copied first and a new input page begins.
void STRPRT(Session& session);

}  // namespace ortolan
