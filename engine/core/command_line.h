#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ortolan {

struct Session;

// The most simulation workers "jobs=N" may ask for.
inline constexpr int32_t MOST_WORKERS = 1024;

// Reads the engine's arguments into the session's INFILE, LSTFILE, GENFLG,
// workers, jsonFile and progressMode.
//
// An argument that begins with "jobs=", "JOBS=" or "--jobs=" is taken whole:
// the rest is the number of simulation workers, a whole number from 1 to
// MOST_WORKERS; anything else there is refused, and the reason returned.
// Every other argument is searched for "I=",
// "i=", "L=", "l=", "O=" and "o=" anywhere in it, in that order: the text
// after "I=" or "i=" names the deck, the text after the others the listing.
// Every test is made on every argument, so a later match overrides an
// earlier one. "VERB" or "verb" anywhere asks for the general information
// pages. Arguments that match nothing are ignored. Any other argument that
// begins with "--" is a long option, taken whole and never searched for
// those texts: "--json=FILE" names the results document (jsonFile),
// "--report=FILE.html" the HTML report (reportFile); "--progress" asks
// for plain progress lines and "--quiet" for none (progressMode; --quiet
// wins).
std::optional<std::string> readCommandLine(std::span<const std::string_view> args, Session& session);

}  // namespace ortolan
