/*
 * Turns JSON members that no renderer has taken into tables. valuesTable sorts the members of an
 * object: an array of objects becomes a table through objectTable, other values become rows of
 * name and text through valueText. remainingValues applies this to the task entry and skips the
 * keys that take has marked, so it has to run after the task's other renderers.
 */
#include <algorithm>

#include "engine/results/report/section.h"

namespace ortolan::report {
namespace {

// Longer arrays of numbers (the replicates of a simulation) are counted,
// not listed.
constexpr std::size_t LONGEST_LISTED = 40;

std::string heading(std::string_view key) {
    std::string out(key);
    std::replace(out.begin(), out.end(), '_', ' ');
    return out;
}

// A value as the text of one cell: arrays joined, a matrix row by row,
// objects as name: value pairs; nesting deeper than a table can show is
// only named.
std::string valueText(const Json& value, int depth = 0) {
    // is_primitive() holds for null as well, so null has to be tested first to read "none".
    if (value.is_null()) return "none";
    if (value.is_primitive()) return text(&value);
    if (depth >= 3) return value.is_array() ? "[...]" : "{...}";
    // The limit applies at each level of nesting and to entries of any kind: 40 are listed, 41
    // give "41 values".
    if (value.is_array() && value.size() > LONGEST_LISTED) return std::to_string(value.size()) + " values";
    std::string out;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!out.empty()) out += value.is_array() ? ", " : "; ";
        if (value.is_object()) out += heading(it.key()) + ": ";
        const std::string inner = valueText(*it, depth + 1);
        // The brackets are added around nested values only, so the outermost value has none: [[1,
        // 2], [3, 4]] reads "[1, 2], [3, 4]".
        out += it->is_array() ? "[" + inner + "]" : it->is_object() ? "{" + inner + "}" : inner;
    }
    return out;
}

bool isTableOfObjects(const Json& value) {
    // std::all_of is true for an empty range; without the test for empty, an empty array would
    // become a table with no columns.
    return value.is_array() && !value.empty() &&
           std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_object(); });
}

Table objectTable(const std::string& key, const Json& rows) {
    // The columns are the union of the rows' member names in order of first appearance: a row with
    // a and b followed by one with a and c gives a, b, c. A row that lacks a member gets an empty
    // cell there.
    std::vector<std::string> columns;
    for (const Json& row : rows) {
        for (const auto& [name, value] : row.items()) {
            if (std::find(columns.begin(), columns.end(), name) == columns.end()) columns.push_back(name);
        }
    }
    std::vector<std::string> headings;
    std::vector<bool> numeric;
    for (const std::string& c : columns) {
        headings.push_back(heading(c));
        // Missing and null members leave a column numeric; a single string or array makes it a
        // text column.
        const bool allNumbers = std::all_of(rows.begin(), rows.end(), [&](const Json& row) {
            const Json* v = member(row, c);
            return v == nullptr || v->is_number() || v->is_null();
        });
        numeric.push_back(allNumbers);
    }
    Table table(heading(key), headings, numeric);
    for (const Json& row : rows) {
        std::vector<std::string> cells;
        for (const std::string& c : columns) {
            const Json* v = member(row, c);
            cells.push_back(v == nullptr ? std::string() : valueText(*v));
        }
        table.row(cells);
    }
    return table;
}

}  // namespace

void valuesTable(Section& section, const std::string& caption, const Json& object,
                 const std::function<bool(const std::string&)>& shown, const std::string& context) {
    if (!object.is_object()) return;
    const auto nested = [&](const std::string& key) { return context.empty() ? key : context + " " + key; };
    // The single values first, then each array of objects as its table.
    Table values(caption, {"Name", "Value"}, {false, false});
    // Held back until the loop ends, because section.table appends at once and the table of single
    // values has to be complete first.
    std::vector<Table> tables;
    for (const auto& [key, value] : object.items()) {
        if (shown(key)) continue;
        if (isTableOfObjects(value)) {
            tables.push_back(objectTable(nested(key), value));
        } else if (value.is_object()) {
            // One level of a nested object is opened, so that arrays of objects directly inside it
            // get tables of their own; anything deeper is written as cell text.
            for (const auto& [name, inner] : value.items()) {
                if (isTableOfObjects(inner)) {
                    tables.push_back(objectTable(nested(key + " " + name), inner));
                } else {
                    values.row({heading(key) + ": " + heading(name), valueText(inner)});
                }
            }
        } else {
            values.row({heading(key), valueText(value)});
        }
    }
    section.table(values);
    for (const Table& t : tables) section.table(t);
}

void remainingValues(Section& section) {
    valuesTable(section, "Further values", section.task(), [&](const std::string& key) { return section.taken(key); });
}

}  // namespace ortolan::report
