#pragma once

#include <optional>
#include <string_view>

namespace ortolan {

// Converts one number field of a card, read as a fixed-width real field with
// no implied decimals: an optional sign, digits with an optional decimal
// point, and an optional exponent written as "e" or "d" followed by an
// optionally signed integer, or as a sign followed by an integer (so "1-3"
// is 0.001 and "15d2" is 1500). The result is the nearest 32-bit real.
// Returns nothing for a field that does not form a number ("+-", "1.2.3",
// "e5", an empty field) or whose value overflows a 32-bit real.
std::optional<float> convertNumberField(std::string_view field);

}  // namespace ortolan
