#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace ortolan::app {

// Splits the bytes a child program writes into lines as they arrive, in
// pieces of any size: each line goes to the callback without its line feed
// (and without a carriage return before it). A line longer than
// MAX_LINE_BYTES is passed on in pieces of that size, so that a child that
// never ends a line cannot make the front end hold its output without bound.
class OutputLines {
public:
    static constexpr std::size_t MAX_LINE_BYTES = 1024;

    explicit OutputLines(std::function<void(std::string_view)> line) : line_(std::move(line)) {}

    void feed(std::string_view bytes);
    // Passes on the last line if it had no line feed.
    void finish();

private:
    void emit();

    std::function<void(std::string_view)> line_;
    std::string pending_;
    bool cut_ = false;  // the last line was passed on at the limit
};

}  // namespace ortolan::app
