#pragma once

#include <cstring>
#include <stdexcept>
#include <string>

namespace ortolan {

// Spatial input that cannot be used: a trap, capture or mask file that
// cannot be read, or data that do not fit together. The message names the
// file (or data frame), the record and the column where there are such.
class SpatialDataError : public std::runtime_error {
public:
    explicit SpatialDataError(const std::string& message) : std::runtime_error(message) {}
};

// A file that cannot be opened or read, with the system's error number.
class SpatialFileError : public SpatialDataError {
public:
    SpatialFileError(const std::string& path, int error)
        : SpatialDataError("The file " + path + " cannot be read: " + std::strerror(error) + "."),
          path_(path),
          error_(error) {}
    const std::string& path() const { return path_; }
    int error() const { return error_; }

private:
    std::string path_;
    int error_;
};

}  // namespace ortolan
