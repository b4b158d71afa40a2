#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ortolan {

struct Session;

// The most simulation workers "jobs=N" may ask for.
inline constexpr int32_t MOST_WORKERS = 1024;

// The texts every argument that is not an option is searched for:
// the deck (I=, i=), the listing (L=, l=, O=, o=), the general information
// pages (VERB, verb).
inline constexpr std::array<std::string_view, 8> SEARCHED_TEXTS = {"I=", "i=", "L=", "l=", "O=", "o=", "VERB", "verb"};

// Reads the engine's arguments into the session's INFILE, LSTFILE, GENFLG,
// workers, outputFiles, shard, mergeFiles, mergeList and progressMode. Returns the reason when
// an argument cannot be understood; nothing has been touched by then.
//
// An argument that begins with "jobs=", "JOBS=" or "--jobs=" is taken whole:
// the rest is the number of simulation workers, a whole number from 1 to
// MOST_WORKERS; anything else there is refused. Every other argument that
// does not begin with "--" is searched for SEARCHED_TEXTS anywhere in it:
// the text after "I=" or "i=" names the deck, the text after "L=", "l=",
// "O=" or "o=" the listing (every test is made on every argument, so a
// later match overrides an earlier one), and "VERB" or "verb" asks for the
// general information pages. An argument that holds none of them names the
// deck, as "i=" does (`ortolan deck.inp`), unless it begins with "-"
// ("-h" and "-V" are the program's --help and --version; any other is
// refused); a second such argument, or one beside an "i=", is refused.
// Empty arguments are passed over. An argument that begins with "--" is a
// long option, taken whole and never searched: "--json=FILE" names the
// results document, "--report=FILE.html" the HTML report (each refused
// without its "=" or with no file after it), "--progress" asks for plain
// progress lines and "--quiet" for none (--quiet wins); "--help" and
// "--version" are left to the program; any other is refused, naming the
// options that exist. The other outputs of OUTPUT_OPTIONS are named as
// --json is.
//
// "--shard=K/N" (whole numbers, 1 <= K <= N <= MOST_SHARES) makes the run a
// shard run: it runs share K of N of the replicates of every simulate task
// and writes them to the file of "--shard-file=FILE", which it needs; it
// writes no listing and no other output, so "l=" and the outputs of whole
// runs are refused beside it, and "--shard-file" without it. "--merge=A,B"
// names the shard files to merge (into mergeFiles), "--merge=@LIST" a file
// that lists them (mergeList, read before the run); it cannot stand beside
// --shard.
std::optional<std::string> readCommandLine(std::span<const std::string_view> args, Session& session);

}  // namespace ortolan
