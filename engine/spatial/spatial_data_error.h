#pragma once

#include <stdexcept>
#include <string>

namespace ortolan {

// Spatial input that cannot be used: a trap, capture or mask file that
// cannot be read, or data that do not fit together. The message names the
// file, the record and the column where there are such.
class SpatialDataError : public std::runtime_error {
public:
    explicit SpatialDataError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace ortolan
