#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace ortolan {

struct Card;
class Listing;

// One item of a list: the numbers first, first + step, ... up to last (a
// single number has first = last and step 1). `column` is the column of the
// character that ended the item.
struct ListItem {
    int32_t first;
    int32_t last;
    int32_t step;
    int32_t column;
};

// Takes an item; returns a one-line message to refuse it (the parse then
// ends with that message), or nothing to go on.
using ListItemSink = std::function<std::optional<std::string>(const ListItem&)>;

// Parses the list syntax of occasion lists and grid coordinates from column
// ICOL of the card up to column 80: numbers, ranges n-m and stepped ranges
// n-m/i, separated by commas and ended by a blank or ".". Each item goes to
// `sink` as it is closed. The first error (of the syntax, or a refusal by
// the sink) ends the parse with a one-line message in the listing that adds
// 1 to its line count; false is returned then.
bool parseList(const Card& CARD, int32_t ICOL, Listing& listing, const ListItemSink& sink);

}  // namespace ortolan
