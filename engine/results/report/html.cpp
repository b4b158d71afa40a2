/*
 * Turns text and numbers into the HTML of the report's tables. Table renders and escapes each row
 * as it is added and keeps the finished markup, so html() only has to wrap the stored rows in a
 * caption, a heading row and the closing tags.
 */
#include "engine/results/report/html.h"

#include <cmath>
#include <cstdio>

#include "engine/results/figures/inline_svg.h"

namespace ortolan::report {

std::string escapeHtml(std::string_view text) { return figures::escapeMarkup(text); }

std::string formatNumber(double value) {
    // NaN and the infinities are put into words first, as printf would write them as "nan" and
    // "inf".
    if (std::isnan(value)) return "not a number";
    if (std::isinf(value)) return value > 0 ? "infinity" : "minus infinity";
    char out[64];
    // 12.0 gives "12" and 0.1234567 gives "0.123457". The limit keeps whole numbers to 15 digits,
    // which fit the buffer easily; 1e15 itself is written as "1e+15".
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        std::snprintf(out, sizeof out, "%.0f", value);
    } else {
        std::snprintf(out, sizeof out, "%.6g", value);
    }
    return out;
}

std::string formatNumber(std::optional<double> value, std::string_view absent) {
    return value ? formatNumber(*value) : std::string(absent);
}

Table::Table(std::string caption, std::vector<std::string> headings, std::vector<bool> numeric)
    : caption_(std::move(caption)), headings_(std::move(headings)), numeric_(std::move(numeric)) {
    // Gives every heading a flag, false where none was passed, which lets html() index numeric_
    // without a check.
    numeric_.resize(headings_.size(), false);
}

void Table::row(std::vector<std::string> cells, std::string_view rowClass) {
    std::string html = rowClass.empty() ? "<tr>" : "<tr class=\"" + escapeHtml(rowClass) + "\">";
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const bool numeric = i < numeric_.size() && numeric_[i];
        html += numeric ? "<td class=\"num\">" : "<td>";
        html += escapeHtml(cells[i]);
        html += "</td>";
    }
    html += "</tr>\n";
    rows_.push_back(std::move(html));
}

void Table::headedRow(const std::string& heading, std::vector<std::string> cells, std::string_view rowClass) {
    std::string html = rowClass.empty() ? "<tr>" : "<tr class=\"" + escapeHtml(rowClass) + "\">";
    html += "<th scope=\"row\">" + escapeHtml(heading) + "</th>";
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // The heading fills column 0, so cells[i] belongs to column i + 1.
        const bool numeric = i + 1 < numeric_.size() && numeric_[i + 1];
        html += numeric ? "<td class=\"num\">" : "<td>";
        html += escapeHtml(cells[i]);
        html += "</td>";
    }
    html += "</tr>\n";
    rows_.push_back(std::move(html));
}

std::string Table::html() const {
    std::string out = "<table>\n";
    if (!caption_.empty()) out += "<caption>" + escapeHtml(caption_) + "</caption>\n";
    out += "<thead><tr>";
    for (std::size_t i = 0; i < headings_.size(); ++i) {
        out += numeric_[i] ? "<th scope=\"col\" class=\"num\">" : "<th scope=\"col\">";
        out += escapeHtml(headings_[i]) + "</th>";
    }
    out += "</tr></thead>\n<tbody>\n";
    // The rows were escaped when added; escaping them again would show the markup as text.
    for (const std::string& r : rows_) out += r;
    out += "</tbody>\n</table>\n";
    return out;
}

}  // namespace ortolan::report
