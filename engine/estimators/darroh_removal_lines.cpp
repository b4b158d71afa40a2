/*
 * Breaks rows of ready-made text fields into lines of limited length. The occasion row goes
 * through writeCountRow, and that through writeFieldRows, so occasions and counts wrap at the same
 * places.
 */
#include "engine/estimators/darroh_removal_lines.h"

#include "engine/core/fortran_format.h"

namespace ortolan {

int32_t writeFieldRows(ResultWriter& out, std::string_view prefix, const std::vector<std::string>& fields,
                       int32_t PER_LINE, int32_t INDENT, int32_t MAX_LINES) {
    std::string line(prefix);
    int32_t lines = 0;
    size_t next = 0;
    // The test comes last so that an empty row still writes its prefix. With 14 to a line and 3
    // lines, 30 fields print as 14, 14 and 2, and a 43rd would be dropped.
    do {
        if (lines > 0) line = std::string(static_cast<size_t>(INDENT), ' ');
        for (int32_t k = 0; k < PER_LINE && next < fields.size(); ++k) line += fields[next++];
        out.line(line);
        ++lines;
    } while (next < fields.size() && lines < MAX_LINES);
    return lines;
}

void writeOccasionRow(ResultWriter& out, int32_t t) {
    std::vector<int32_t> occasions;
    for (int32_t j = 1; j <= t; ++j) occasions.push_back(j);
    writeCountRow(out, " Occasion           j= ", occasions);
}

void writeCountRow(ResultWriter& out, std::string_view label, const std::vector<int32_t>& counts) {
    std::vector<std::string> fields;
    for (int32_t c : counts) fields.push_back(fmtI(c, 4));
    // DATA_INDENT fits labels of 23 characters, such as the occasion label above; another length
    // would put the first line out of step with its continuations.
    writeFieldRows(out, label, fields, DATA_PER_LINE, DATA_INDENT, DATA_MAX_LINES);
}

}  // namespace ortolan
