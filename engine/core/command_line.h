#pragma once

#include <span>
#include <string_view>

namespace ortolan {

struct Session;

// Reads the engine's arguments into the session's INFILE, LSTFILE and
// GENFLG. Each argument is searched for "I=",
// "i=", "L=", "l=", "O=" and "o=" anywhere in it, in that order: the text
// after "I=" or "i=" names the deck, the text after the others the listing.
// Every test is made on every argument, so a later match overrides an
// earlier one. "VERB" or "verb" anywhere asks for the general information
// pages. Arguments that match nothing are ignored.
void readCommandLine(std::span<const std::string_view> args, Session& session);

}  // namespace ortolan
