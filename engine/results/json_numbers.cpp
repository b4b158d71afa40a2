/*
 * Turns engine numbers and CP437 texts into JSON values, with null for numbers that are not finite
 * and padding blanks removed from texts.
 */
#include "engine/results/json_numbers.h"

#include <array>
#include <charconv>
#include <cmath>

#include "engine/core/cp437.h"
#include "engine/hypothesis/model_choice.h"

namespace ortolan {

nlohmann::ordered_json jsonNumber(float value) {
    if (!std::isfinite(value)) return nullptr;
    // A float's shortest form has at most nine significant digits besides sign, point and
    // exponent, so it fits in 32 characters and to_chars cannot run out of room.
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
    double shortest = 0.0;
    // Parsing the decimal again gives the double nearest to it, which differs from a plain
    // widening of the float.
    std::from_chars(text.data(), written.ptr, shortest);
    return shortest;
}

nlohmann::ordered_json jsonNumber(double value) {
    if (!std::isfinite(value)) return nullptr;
    return value;
}

nlohmann::ordered_json jsonNumbers(std::span<const float> values) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    // An element that is not finite becomes null in its own place, so positions still match those
    // of the input.
    for (float v : values) array.push_back(jsonNumber(v));
    return array;
}

nlohmann::ordered_json jsonNumbers(std::span<const double> values) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (double v : values) array.push_back(jsonNumber(v));
    return array;
}

std::string jsonText(std::string_view cp437) {
    // Leading blanks stay. A text that is empty or all blanks has no last character to find and
    // gives an empty string.
    const size_t last = cp437.find_last_not_of(' ');
    std::string utf8;
    appendCp437AsUtf8(last == std::string_view::npos ? std::string_view() : cp437.substr(0, last + 1), utf8);
    return utf8;
}

std::string jsonText(const Title& title) { return jsonText(std::string_view(title.data(), title.size())); }

std::string modelText(int32_t model) {
    // An index outside the range gives an empty text and never reaches modelName.
    if (model < 1 || model > MODEL_COUNT) return "";
    const std::string_view name = modelName(model);
    const size_t first = name.find_first_not_of(' ');
    const size_t last = name.find_last_not_of(' ');
    return std::string(name.substr(first, last - first + 1));
}

}  // namespace ortolan
