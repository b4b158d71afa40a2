#pragma once

#include <cstdint>
#include <string_view>

namespace ortolan {

struct Card;

// The first column where `word` stands on the card as a word of its own,
// outside quoted texts: no letter or digit joins it on the left, nor on the
// right unless the word ends in "=". 0 when it does not stand there.
//
// The card language finds its older keywords anywhere, quoted texts
// included; the words added to it later are found this way, so that a file
// name, a label or another word that happens to contain them does not
// change what an older deck means.
int32_t findWord(const Card& card, std::string_view word);

}  // namespace ortolan
