#pragma once

#include <stdexcept>
#include <string>

namespace ortolan {

// Thrown where the run cannot go on (an unreadable deck or data file, the
// capture store's dimensions exceeded). The program moves the results
// gathered so far into the listing, keeps the listing, and reports the
// reason on the console before "Ortolan abort.".
class EarlyEnd : public std::runtime_error {
public:
    explicit EarlyEnd(const std::string& reason) : std::runtime_error(reason) {}
};

}  // namespace ortolan
