#include "engine/results/report/section.h"

namespace ortolan::report {

void readCapturesSection(Section& section) {
    Table table("Capture data read", {"Occasions", "Animals"}, {true, true});
    table.row({text(section.take("occasions")), text(section.take("animals"))});
    section.table(table);
    statisticsBlock(section, section.take("statistics"));
}

}  // namespace ortolan::report
