/*
 * Works out the count, mean, minimum and maximum of a store's covariates, and prints the summary
 * block of a capture read on the listing. The two parts are separate: printing takes its figures
 * from the CaptureSummary it is given and does not compute them. The optional lines on occasion
 * columns and covariates are built as strings before they are written, so that the listing's line
 * count can be raised by exactly their number.
 */
#include "engine/data/summary_of_captures.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/copy.h"
#include "engine/core/fortran_format.h"
#include "engine/core/title.h"
#include "engine/data/engine.h"

namespace ortolan {

namespace {

constexpr size_t LINE_WIDTH = 80;
constexpr size_t INDENT = 21;        // of the summary's lines
constexpr size_t INNER_INDENT = 23;  // of the lines that go on under one of them
constexpr size_t LONGEST_NAME = 40;  // of a column name shown
constexpr size_t NAME_FIELD = 14;    // of the covariate table, after the inner indent

std::string withoutTrailingBlanks(std::string text) {
    // For a text of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text
    // is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string shownName(const std::string& name) {
    if (name.empty()) return "(unnamed)";
    // A name of 41 characters keeps its first 37 and gains "...", 40 in all.
    return name.size() <= LONGEST_NAME ? name : name.substr(0, LONGEST_NAME - 3) + "...";
}

// The column numbers in the syntax of columns= ("2-6", "4,2,7-9").
std::string columnList(const std::vector<OccasionColumn>& columns) {
    std::string list;
    // Joins runs that rise by one and keeps the given order: 4, 2, 7, 8, 9 becomes "4,2,7-9". The
    // list is not sorted, so 3, 2 stays "3,2".
    for (size_t k = 0; k < columns.size();) {
        size_t end = k;
        while (end + 1 < columns.size() && columns[end + 1].column == columns[end].column + 1) ++end;
        if (!list.empty()) list += ",";
        list += std::to_string(columns[k].column);
        if (end > k) list += "-" + std::to_string(columns[end].column);
        k = end + 1;
    }
    return list;
}

// `head` and then the items, separated by commas, over as many lines as
// they need: the further lines start at the inner indent.
std::vector<std::string> wrapped(std::string head, const std::vector<std::string>& items) {
    std::vector<std::string> lines;
    std::string line = std::move(head);
    bool lineHasItem = false;
    for (size_t k = 0; k < items.size(); ++k) {
        const std::string piece = items[k] + (k + 1 < items.size() ? "," : "");
        // The first item stays on the head's line even if it is too long, so the head never stands
        // alone when there are items. The 1 counts the blank before the piece.
        if (lineHasItem && line.size() + 1 + piece.size() > LINE_WIDTH) {
            lines.push_back(line);
            line = std::string(INNER_INDENT, ' ') + piece;
        } else {
            line += " " + piece;
        }
        lineHasItem = true;
    }
    lines.push_back(line);
    return lines;
}

std::vector<std::string> occasionColumnLines(const CaptureSummary& s) {
    std::vector<std::string> names;
    for (const OccasionColumn& c : s.occasionColumns) names.push_back(shownName(c.name));
    std::vector<std::string> lines =
        wrapped(std::string(INDENT, ' ') + "Occasion columns " + columnList(s.occasionColumns) + ":", names);
    if (s.occasionColumnsInferred) {
        lines.push_back(std::string(INNER_INDENT, ' ') + "(found on the first record; columns= chooses others)");
    }
    return lines;
}

// Covariate, Count, and for Mean, Min and Max a G12.5 field whose fixed
// form ends 4 columns before the field does.
std::vector<std::string> covariateLines(const CaptureSummary& s) {
    const auto number = [](const char* label) {
        // Fills 12 columns, the width of the G12.5 field below it. The subtraction is unsigned, so
        // a label must not exceed 8 characters.
        return std::string(8 - std::string(label).size(), ' ') + label + "    ";
    };
    std::string heading = std::string(INDENT, ' ') + "Covariate";
    heading.resize(INNER_INDENT + NAME_FIELD, ' ');
    std::vector<std::string> lines{
        withoutTrailingBlanks(heading + " Count" + number("Mean") + number("Min") + number("Max"))};
    for (const CovariateSummary& c : s.covariates) {
        std::string line = std::string(INNER_INDENT, ' ') + c.name;
        // A name that fills or overruns the 14-column field gets its own line, with the numbers on
        // the next; the resize below would cut a longer one.
        if (c.name.size() >= NAME_FIELD) {
            lines.push_back(line);
            line = std::string(INNER_INDENT, ' ');
        }
        line.resize(INNER_INDENT + NAME_FIELD, ' ');
        line += fmtI(c.count, 6);
        // With no animals the statistics are NaN, so their columns stay empty.
        if (c.count > 0) line += fmtG(c.mean, 12, 5) + fmtG(c.min, 12, 5) + fmtG(c.max, 12, 5);
        lines.push_back(withoutTrailingBlanks(line));
    }
    return lines;
}

}  // namespace

std::vector<CovariateSummary> summariseCovariates(const CaptureStore& store) {
    std::vector<CovariateSummary> out;
    for (size_t i = 1; i <= store.covariateNames.size(); ++i) {
        CovariateSummary c;
        c.name = store.covariateNames[i - 1];
        c.count = store.NANIM;
        // NaN marks "no value" and remains when the store holds no animals.
        c.mean = c.min = c.max = std::numeric_limits<double>::quiet_NaN();
        double sum = 0.0;
        for (int32_t k = 1; k <= store.NANIM; ++k) {
            const double v = store.covariate(k, static_cast<int>(i));
            sum += v;
            // The first animal must replace the NaN outright: std::min(NaN, v) compares false and
            // returns the NaN, which would then stay to the end.
            c.min = k == 1 ? v : std::min(c.min, v);
            c.max = k == 1 ? v : std::max(c.max, v);
        }
        if (store.NANIM > 0) c.mean = sum / store.NANIM;
        out.push_back(c);
    }
    return out;
}

void writeSummaryOfCaptures(Engine& e, const CaptureSummary& s) {
    Listing& lst = e.listing;
    // Tested once, before the block, which is then written without a further break even if it
    // takes LINES past 50.
    if (lst.LINES >= 50) {
        COPY(e);
        TITLE(lst);
        lst.LINES = 0;
    }
    const std::string indent(INDENT, ' ');
    const std::string_view note = s.occasionsFrom == OccasionsFrom::FirstRecord ? "  (from the first record)"
                                  : s.occasionsFrom == OccasionsFrom::Columns   ? "  (from columns=)"
                                                                                : "";
    lst.write("");
    lst.write(std::string(11, ' ') + "Summary of captures read");
    // Paddings and field widths make the four figures end in the same column: 28 + 6 + 4 here, 29
    // + 5 + 4 for the animals and 25 + 5 + 8 for the coordinates, each 38 after the indent.
    lst.write(indent + "Number of trapping occasions" + std::string(6, ' ') + fmtI(s.occasions, 4) + std::string(note));
    lst.write(indent + "Number of animals captured   " + std::string(5, ' ') + fmtI(s.animals, 4));
    lst.write(indent + "Maximum x grid coordinate" + std::string(5, ' ') + fmtF(s.XMAX, 8, 1));
    lst.write(indent + "Maximum y grid coordinate" + std::string(5, ' ') + fmtF(s.YMAX, 8, 1));
    // Counts the six writes above, the blank line included; keep it in step with them.
    lst.LINES += 6;
    std::vector<std::string> more;
    if (!s.occasionColumns.empty()) more = occasionColumnLines(s);
    if (!s.covariates.empty()) {
        const std::vector<std::string> table = covariateLines(s);
        more.insert(more.end(), table.begin(), table.end());
    }
    for (const std::string& line : more) lst.write(line);
    lst.LINES += static_cast<int32_t>(more.size());
}

}  // namespace ortolan
