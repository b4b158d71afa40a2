#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ortolan {

// The longest line of a deck or a capture-data file that is read: 1 MiB
// before its line end. Columns past those a card or record uses are
// ignored, so long lines of real decks are read as usual; a longer line,
// or a source that never ends one (a device such as /dev/zero), ends the
// run instead of holding it.
constexpr size_t MAX_LINE_BYTES = size_t{1} << 20;

// The reason such a line ends the run, e.g. "line 3 of the deck 'ortoin' is
// longer than 1048576 bytes".
std::string lineTooLong(std::string_view source, int64_t line);

}  // namespace ortolan
