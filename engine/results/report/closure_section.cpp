/*
 * Writes the report section for a test of closure: the overall result, a table by number of
 * captures and a figure of z on the standard normal. The values come out of the task entry through
 * section.take, and one loop over the frequency rows fills both the second table and the class
 * values that the figure receives.
 */
#include <cmath>

#include "engine/results/figures/figures.h"
#include "engine/results/report/section.h"

namespace ortolan::report {

void closureSection(Section& section) {
    const std::string reason = text(section.take("stop_reason"));
    section.take("stopped");
    if (!reason.empty()) section.note("The test stopped: " + reason + ".");
    const auto t = number(section.take("t"));
    Table overall("Overall test of closure" + (t ? " over " + formatNumber(*t) + " occasions" : std::string()),
                  {"Statistic z", "Probability of a smaller value"}, {true, true});
    const auto z = number(section.take("z"));
    const auto p = number(section.take("probability"));
    // One of the two values is enough for a row, the other then reading "none"; with neither, the
    // table stays without rows.
    if (z || p) overall.row({formatNumber(z, "none"), formatNumber(p, "none")});
    section.table(overall);

    Table classes("By number of captures k: the animals caught k times, the sum of their spans and the test of each",
                  {"Captures k", "Animals", "Sum of spans", "z", "Probability of a smaller value"},
                  {true, true, true, true, true});
    figures::NormalReference reference;
    for (const Json& row : elements(section.take("frequency_table"))) {
        classes.row({formatNumber(number(row, "captures"), ""), formatNumber(number(row, "animals"), ""),
                     formatNumber(number(row, "span_sum"), ""), formatNumber(number(row, "z"), "none"),
                     formatNumber(number(row, "probability"), "none")});
        // A class without a z keeps its table row but adds nothing to the figure.
        if (const auto classZ = number(row, "z")) reference.classZ.push_back(*classZ);
    }
    section.table(classes);

    // Without an overall z there is no figure, even when class values were gathered above.
    if (z) {
        reference.z = *z;
        section.figure("The closure test's z = " + formatNumber(*z) + " on the standard normal, its reference " +
                           "distribution under closure; the shaded tail is the probability of a smaller value" +
                           (p ? " (" + formatNumber(*p) + ")" : std::string()),
                       [&](const figures::FigureName& name) { return figures::normalReference(reference, name); });
    }
}

}  // namespace ortolan::report
