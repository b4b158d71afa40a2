#pragma once

#include <stdexcept>
#include <string>

namespace ortolan::window {

// A condition that ends the program: its message and its exit status. The
// library throws it where the program has to end (a window that cannot be
// allocated), so that the program's main can give the terminal back, print
// the message and exit, and so that nothing ends the process from inside.
class FatalError : public std::runtime_error {
public:
    FatalError(const std::string& message, int status) : std::runtime_error(message), status_(status) {}
    int status() const { return status_; }

private:
    int status_;
};

}  // namespace ortolan::window
