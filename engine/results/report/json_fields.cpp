/*
 * Reads values from a parsed document so that a wrong shape ends in a null pointer, an empty
 * optional, an empty text or an empty array. The forms that take a key look it up with member()
 * and pass the result on, null or not, to the pointer forms, which test for null themselves.
 * Pointers and references returned here lead into the document, so it must outlive them.
 */
#include "engine/results/report/json_fields.h"

#include <cmath>
#include <limits>

#include "engine/results/report/html.h"

namespace ortolan::report {

const Json* member(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(std::string(key));
    return found == object.end() ? nullptr : &*found;
}

std::optional<double> number(const Json* value) {
    if (value == nullptr || !value->is_number()) return std::nullopt;
    const double v = value->get<double>();
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<double> number(const Json& object, std::string_view key) { return number(member(object, key)); }

std::string text(const Json* value) {
    if (value == nullptr) return {};
    if (value->is_string()) return value->get<std::string>();
    if (value->is_number()) return formatNumber(value->get<double>());
    if (value->is_boolean()) return value->get<bool>() ? "yes" : "no";
    return {};
}

std::string text(const Json& object, std::string_view key) { return text(member(object, key)); }

std::vector<double> numbers(const Json* value) {
    std::vector<double> out;
    for (const Json& v : elements(value)) {
        // NaN holds the place of an element without a number: [1, null, 3] gives 1, NaN, 3, and
        // index i still matches index i of a parallel array.
        out.push_back(number(&v).value_or(std::numeric_limits<double>::quiet_NaN()));
    }
    return out;
}

std::optional<Bounds> bounds(const Json* value) {
    // Any length other than two is no pair at all, while [null, 40] is a pair whose lower end is
    // absent.
    if (value == nullptr || !value->is_array() || value->size() != 2) return std::nullopt;
    return Bounds{number(&(*value)[0]), number(&(*value)[1])};
}

const Json::array_t& elements(const Json* value) {
    // Static, so that the reference returned for a missing array stays valid after the call.
    static const Json::array_t NONE;  // an empty constant, never changed
    if (value == nullptr || !value->is_array()) return NONE;
    return value->get_ref<const Json::array_t&>();
}

}  // namespace ortolan::report
