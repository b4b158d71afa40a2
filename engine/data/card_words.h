#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The names of a list that starts at `column` of the card (after its
// keyword, as in covariates=sex,weight): names separated by commas, with
// blanks allowed around them; a name is a quoted text (its case kept, for
// names with blanks: 'body weight') or a run of characters other than a
// blank, a comma and a quote. The list ends at a blank that no comma
// follows. Nothing when the list is empty, a name is empty or a quote is
// not closed.
std::optional<std::vector<std::string>> nameList(const Card& card, int32_t column);

}  // namespace ortolan
