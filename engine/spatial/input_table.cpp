/*
 * Builds column lookup, cell places and checked coordinates on the virtual accessors, so that
 * different kinds of table share one set of rules and messages. A reader asks column() for an
 * index first, then passes it to coordinate(), which turns an empty number() into an error placed
 * by where().
 */
#include "engine/spatial/input_table.h"

#include <algorithm>

#include "engine/spatial/spatial_data_error.h"

namespace ortolan {

namespace {

std::string lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return out;
}

// A cell's text for a message, shortened when long.
std::string shown(const std::string& text) {
    constexpr size_t LONGEST = 24;
    return "'" + (text.size() <= LONGEST ? text : text.substr(0, LONGEST) + "...") + "'";
}

}  // namespace

size_t InputTable::column(std::initializer_list<std::string_view> wanted) const {
    const std::vector<std::string>& all = names();
    // The order of `wanted` decides, not the table's: with "trap" before "trapid", a trap column
    // wins even if it stands further right. Only the table's names are lowered, so `wanted` must
    // be given in lower case.
    for (std::string_view name : wanted) {
        for (size_t c = 0; c < all.size(); ++c) {
            if (lowered(all[c]) == name) return c;
        }
    }
    std::string list;
    for (std::string_view name : wanted) list += (list.empty() ? "'" : " or '") + std::string(name) + "'";
    throw SpatialDataError(header() + " names no column " + list + ".");
}

std::string InputTable::where(size_t row, size_t column) const {
    std::string place = rowName(row);
    if (!place.empty() && place[0] >= 'a' && place[0] <= 'z') place[0] = static_cast<char>(place[0] - 'a' + 'A');
    return place + ", column " + std::to_string(column + 1) + " (" + names()[column] + ")";
}

double InputTable::coordinate(size_t row, size_t column) const {
    const std::optional<double> value = number(row, column);
    if (!value)
        throw SpatialDataError(where(row, column) + ": the coordinate " + shown(text(row, column)) +
                               " is not a number.");
    return *value;
}

}  // namespace ortolan
