#pragma once

#include <cstdint>
#include <span>

namespace ortolan {

struct Card;
struct Session;

// The value scanner. From column ICOL of the card it skips separators
// (blank, "," and "&") and reads values: a quoted text is copied into STR
// (cut to its size; LEN is its full length between the quotes), a number is
// stored in X and counted in N. SINGLE on entry: stop after one value. On
// return SINGLE (OK) is false when the scan failed: a quote without its
// closing quote, a field that does not begin a value (a letter, say), a run
// of number characters that is not a number, or more numbers than X holds.
// ICOL is left after the last value read.
void FREEWK(const Card& CARD, std::span<char> STR, std::span<float> X, int32_t& N, int32_t& LEN, int32_t& ICOL,
            bool& SINGLE);

// Reads one value from column ICOL.
void DECODE(const Card& CARD, std::span<char> STR, std::span<float> X, int32_t& N, int32_t& LEN, int32_t& ICOL,
            bool& OK);

// Reads every value from column ICOL to the end of the card.
void FREE1(const Card& CARD, std::span<char> STR, std::span<float> X, int32_t& N, int32_t& LEN, int32_t& ICOL,
           bool& OK);

// Reads the next card of the deck, echoes it, and reads all its values from
// column 1. At the end of the deck OK is false and nothing is read.
void FREE(Session& session, std::span<char> STR, std::span<float> X, int32_t& N, int32_t& LEN, bool& OK);

}  // namespace ortolan
