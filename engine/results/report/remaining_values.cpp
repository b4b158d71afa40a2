/*
 * Turns the values that no renderer has taken into generic tables, so that they still reach the
 * page. valuesTable sorts the members of an object by shape: arrays of objects and matrices become
 * tables of their own, and the rest become rows of one two-column table, with valueText flattening
 * whatever is nested. Headings and row names get their wording from label().
 */
#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/results/report/section.h"

namespace ortolan::report {
namespace {

// Longer arrays of numbers (the replicates of a simulation) are counted,
// not listed.
constexpr std::size_t LONGEST_LISTED = 40;

// Member names whose words alone would not say what they hold.
constexpr std::pair<std::string_view, std::string_view> LABELS[] = {
    {"t", "Occasions t"},
    {"nhat_c", "Population estimate N\u0302 (continuous)"},
    {"n_hat", "N\u0302"},
    {"se", "SE"},
    {"p_hat", "Capture probability p\u0302"},
    {"c_hat", "Recapture probability c\u0302"},
    {"average_p", "Average capture probability p\u0304"},
    {"support_at_minimum", "Support at its minimum (N\u0302 continuous)"},
    {"support_at_lower", "Support at the lower bound"},
    {"support_at_upper", "Support at the upper bound"},
    {"stop_reason", "Why the fit stopped"},
    {"failure_criterion", "Failure criterion"},
    {"occasions_from", "Occasions taken from"},
    {"occasion_columns", "Columns read as occasions"},
    {"occasion_columns_inferred", "Occasion columns inferred"},
    {"max_x", "Largest x"},
    {"max_y", "Largest y"},
    {"chi_square", "Chi-square"},
    {"df", "df"},
    {"gamma_squared", "\u03b3\u00b2 (squared CV of p)"},
    {"span_sum", "Sum of spans"},
    {"M", "M(j) marked before j"},
    {"u", "u(j) caught first on j"},
    {"m", "m(j) recaptured on j"},
    {"Eu", "Expected u(j)"},
    {"Em", "Expected m(j)"},
    {"EM", "Expected M(j)"},
};

std::string heading(std::string_view key) { return label(key); }

// A value as the text of one cell: arrays joined, a matrix row by row,
// objects as name: value pairs; nesting deeper than a table can show is
// only named.
std::string valueText(const Json& value, int depth = 0) {
    // Null has to be tested first, since is_primitive() is true for null as well.
    if (value.is_null()) return "none";
    if (value.is_primitive()) return text(&value);
    // The outermost value has depth 0, so arrays and objects three levels down are abbreviated,
    // which also bounds the recursion.
    if (depth >= 3) return value.is_array() ? "[...]" : "{...}";
    // An array of 40 is still listed, while one of 41 becomes "41 values". Objects have no such
    // limit.
    if (value.is_array() && value.size() > LONGEST_LISTED) return std::to_string(value.size()) + " values";
    std::string out;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!out.empty()) out += value.is_array() ? ", " : "; ";
        if (value.is_object()) out += heading(it.key()) + ": ";
        const std::string inner = valueText(*it, depth + 1);
        // Brackets are added around inner values only, so an array holding [1, 2] and [3] reads
        // "[1, 2], [3]" without an outer pair.
        out += it->is_array() ? "[" + inner + "]" : it->is_object() ? "{" + inner + "}" : inner;
    }
    return out;
}

bool isTableOfObjects(const Json& value) {
    // all_of is true for an empty array, so emptiness is tested separately; otherwise an empty
    // array would become a table without columns.
    return value.is_array() && !value.empty() &&
           std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_object(); });
}

// An array of rows of numbers (a matrix, or its lower triangle).
bool isMatrix(const Json& value) {
    // Rows may differ in length and hold nulls, but there must be at least two. A single row such
    // as [[1, 2]] stays a text cell.
    return value.is_array() && value.size() >= 2 && std::all_of(value.begin(), value.end(), [](const Json& row) {
               return row.is_array() && !row.empty() &&
                      std::all_of(row.begin(), row.end(), [](const Json& v) { return v.is_number() || v.is_null(); });
           });
}

}  // namespace

Table matrixTable(const std::string& caption, const Json& rows, const std::vector<std::string>& names) {
    std::size_t columns = 0;
    // The longest row sets the width: a lower triangle with rows of 1, 2 and 3 entries gets three
    // columns, and its first row ends in two blank cells.
    for (const Json& row : rows) columns = std::max(columns, row.size());
    // Rows and columns share these names; past the end of the list a position is named by its
    // number from 1, so an empty list numbers them all.
    const auto name = [&](std::size_t k) { return k < names.size() ? names[k] : std::to_string(k + 1); };
    std::vector<std::string> headings{""};
    for (std::size_t k = 0; k < columns; ++k) headings.push_back(name(k));
    // The extra entry is for the column of row headings.
    Table table(caption, headings, std::vector<bool>(columns + 1, true));
    std::size_t r = 0;
    for (const Json& row : rows) {
        std::vector<std::string> cells;
        // The length is tested before row[k] is touched, because indexing a const JSON array past
        // its end is undefined.
        for (std::size_t k = 0; k < columns; ++k)
            cells.push_back(k < row.size() ? formatNumber(number(&row[k]), "") : "");
        table.headedRow(name(r++), cells);
    }
    return table;
}

namespace {

Table objectTable(const std::string& key, const Json& rows) {
    std::vector<std::string> columns;
    // The columns are the union of the rows' keys in order of first appearance: rows with keys a,
    // b and a, c give a, b, c.
    for (const Json& row : rows) {
        for (const auto& [name, value] : row.items()) {
            if (std::find(columns.begin(), columns.end(), name) == columns.end()) columns.push_back(name);
        }
    }
    std::vector<std::string> headings;
    std::vector<bool> numeric;
    for (const std::string& c : columns) {
        headings.push_back(heading(c));
        // Missing and null entries do not stop a column from being numeric; a single text, boolean
        // or nested value does.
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
            // A missing member leaves the cell blank, whereas an explicit null reads "none".
            cells.push_back(v == nullptr ? std::string() : valueText(*v));
        }
        table.row(cells);
    }
    return table;
}

}  // namespace

std::string label(std::string_view key) {
    // An exact match in the list wins, so "max_x" gives "Largest x"; otherwise "second_model"
    // becomes "Second model". A key with a context in front, such as "fit max_x", no longer
    // matches and becomes "Fit max x".
    for (const auto& [name, text] : LABELS) {
        if (name == key) return std::string(text);
    }
    std::string out(key);
    std::replace(out.begin(), out.end(), '_', ' ');
    if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

void valuesTable(Section& section, const std::string& caption, const Json& object,
                 const std::function<bool(const std::string&)>& shown, const std::string& context) {
    if (!object.is_object()) return;
    // The context goes into the captions of the separate tables only; rows of the values table do
    // not show it.
    const auto nested = [&](const std::string& key) { return context.empty() ? key : context + " " + key; };
    // The single values first, then each array of objects as its table.
    Table values(caption, {"Quantity", "Value"}, {false, false});
    std::vector<Table> tables;
    for (const auto& [key, value] : object.items()) {
        // The filter sees top-level keys only; the members of a nested object are not checked one
        // by one.
        if (shown(key)) continue;
        if (isTableOfObjects(value)) {
            tables.push_back(objectTable(nested(key), value));
        } else if (isMatrix(value)) {
            tables.push_back(matrixTable(label(nested(key)), value, {}));
        } else if (value.is_object()) {
            // One level of nesting is folded into the values table, each row named by the inner
            // key alone. A matrix at this level is written as text, since only arrays of objects
            // are singled out here.
            for (const auto& [name, inner] : value.items()) {
                if (isTableOfObjects(inner)) {
                    tables.push_back(objectTable(nested(key + " " + name), inner));
                } else {
                    values.row({label(name), valueText(inner)});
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
    // Depends on the keys taken so far, so it belongs after the task's renderer.
    valuesTable(section, "Further values", section.task(), [&](const std::string& key) { return section.taken(key); });
}

}  // namespace ortolan::report
