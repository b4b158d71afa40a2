/*
 * Shows what was read from the capture data as a one-row table, followed by the statistics.
 */
#include "engine/results/report/section.h"

namespace ortolan::report {

void readCapturesSection(Section& section) {
    Table table(
        "Capture data read",
        {"Occasions", "Animals", "Largest x", "Largest y", "Layout", "Format", "Source", "Label", "Distance summary"},
        {true, true, true, true, false, false, false, false, false});
    std::vector<std::string> cells;
    bool any = false;
    // Cells are placed by position, so these keys must keep the order of the headings above. The
    // row is added if at least one key is present.
    for (const char* key :
         {"occasions", "animals", "max_x", "max_y", "layout", "format", "source", "label", "distance_summary"}) {
        const Json* value = section.take(key);
        any = any || value != nullptr;
        cells.push_back(text(value));
    }
    if (any) table.row(cells);
    section.table(table);
    statisticsBlock(section, section.take("statistics"));
}

}  // namespace ortolan::report
