#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ortolan::report {

// The results document keeps its members in the order it wrote them.
using Json = nlohmann::ordered_json;

// Reading the results document without trusting its shape: a member that is
// missing or of another type reads as absent, never as an exception, so a
// report can be written from any document.

// The member `key` of an object, or nullptr.
const Json* member(const Json& object, std::string_view key);
// A number (null, missing or not a number: nothing).
std::optional<double> number(const Json* value);
std::optional<double> number(const Json& object, std::string_view key);
// A text; numbers and booleans are written out, anything else is "".
std::string text(const Json* value);
std::string text(const Json& object, std::string_view key);
// An array of numbers; an element that is not a number reads as NaN.
std::vector<double> numbers(const Json* value);
// A pair [lower, upper]; either may be absent.
struct Bounds {
    std::optional<double> lower, upper;
};
std::optional<Bounds> bounds(const Json* value);
// The elements of an array, or none.
const Json::array_t& elements(const Json* value);

}  // namespace ortolan::report
