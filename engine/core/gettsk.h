#pragma once

namespace ortolan {

struct Session;

// Reads the next logical card into CARD: one deck line and up to two
// continuation lines, a line continuing when its last non-blank characters
// are "&" (each such "&" becomes a blank). When NEWCRD is false the current
// card is handed back again. At the end of the deck EOF is set and the card
// is left unchanged. The card is lower-cased outside quoted texts.
void GETTSK(Session& session);

}  // namespace ortolan
