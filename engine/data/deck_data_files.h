#pragma once

#include <string>
#include <vector>

#include "engine/core/card.h"

namespace ortolan {

// Where the task card of a read-captures task says its records are (unit 5
// is the deck itself, whose cards after the parameter cards are then the
// records):
// "file=" with a quoted name, "file=5" (the deck itself), something else
// after "file=" (the task warns and reads the default file), or no "file="
// at all.
struct CardDataFile {
    enum class Kind { None, Named, DeckUnit, Unusable };
    Kind kind = Kind::None;
    std::string name;  // Named: the file's name, as quoted
};
CardDataFile dataFileOfCard(const Card& card);

// The default capture-data file of a read-captures task that names none.
inline constexpr std::string_view DEFAULT_CAPTURE_FILE = "ortodt";

// The capture-data files a deck will read, found by reading its cards
// before the run: the "file=" of every read-captures task card, and the
// default file for such a task that names none and is followed by no
// "read input" card. Only a deck that is a regular file is read ahead (a
// pipe can be read once); for any other, or a deck that cannot be read,
// the list is empty and the check made when a file is opened stands alone.
std::vector<std::string> captureFilesOfDeck(const std::string& deckPath);

}  // namespace ortolan
