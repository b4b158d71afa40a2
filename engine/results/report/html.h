#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ortolan::report {

// Escapes text for HTML content and attribute values. Every text of the
// deck (cards, labels, messages, file names) passes through it.
std::string escapeHtml(std::string_view text);

// A number for a table cell: whole numbers without decimals, others with six
// significant digits.
std::string formatNumber(double value);
// As formatNumber, or `absent` when there is no value.
std::string formatNumber(std::optional<double> value, std::string_view absent);

// An HTML table built row by row. Cells are given as text and escaped here;
// numeric columns are right-aligned.
class Table {
public:
    Table(std::string caption, std::vector<std::string> headings, std::vector<bool> numeric = {});
    void row(std::vector<std::string> cells, std::string_view rowClass = {});
    // A row whose first cell heads it (<th scope="row">), then `cells`.
    void headedRow(const std::string& heading, std::vector<std::string> cells, std::string_view rowClass = {});
    bool empty() const { return rows_.empty(); }
    std::string html() const;

private:
    std::string caption_;
    std::vector<std::string> headings_;
    std::vector<bool> numeric_;
    std::vector<std::string> rows_;
};

}  // namespace ortolan::report
