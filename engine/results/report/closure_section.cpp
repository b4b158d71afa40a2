#include "engine/results/report/section.h"

namespace ortolan::report {

void closureSection(Section& section) {
    const std::string reason = text(section.take("stop_reason"));
    section.take("stopped");
    if (!reason.empty()) section.note("The test stopped: " + reason + ".");
    Table overall("Overall test of closure", {"z", "Probability of a smaller value"}, {true, true});
    const auto z = number(section.take("z"));
    const auto p = number(section.take("probability"));
    if (z || p) overall.row({formatNumber(z, "none"), formatNumber(p, "none")});
    section.table(overall);
    // The rows by frequency of capture are an array of objects, which the
    // remaining values show as a table of their own.
}

}  // namespace ortolan::report
