#include <algorithm>

#include "engine/results/figures/figures.h"
#include "engine/results/report/chi_square_tests.h"
#include "engine/results/report/section.h"

namespace ortolan::report {

void chiSquareTests(Section& section, const std::string& caption) {
    Table table(caption, {"Test", "Chi-square", "df", "Probability of a larger value"}, {false, true, true, true});
    if (!section.task().is_object()) return;
    std::vector<std::string> keys;
    for (const auto& [key, value] : section.task().items()) {
        if (member(value, "chi_square") != nullptr) keys.push_back(key);
    }
    for (const std::string& key : keys) {
        const Json& test = *section.take(key);
        table.row({key, formatNumber(number(test, "chi_square"), ""), formatNumber(number(test, "df"), ""),
                   formatNumber(number(test, "probability"), "")});
    }
    section.table(table);
}

void uniformDensitySection(Section& section) {
    chiSquareTests(section, "Chi-square tests of uniform density");

    // The station counts, row by row, row 1 first.
    figures::StationCounts stations;
    for (const Json& row : elements(section.take("stations"))) {
        const std::vector<double> counts = numbers(&row);
        stations.columns = std::max(stations.columns, static_cast<int>(counts.size()));
        ++stations.rows;
    }
    for (const Json& row : elements(member(section.task(), "stations"))) {
        std::vector<double> counts = numbers(&row);
        counts.resize(static_cast<std::size_t>(stations.columns), 0.0);
        stations.counts.insert(stations.counts.end(), counts.begin(), counts.end());
    }
    if (stations.rows > 0 && stations.columns > 0) {
        section.figure("Captures per trap station on the grid",
                       [&](const figures::FigureName& name) { return figures::stationHeatMap(stations, name); });
    }
}

}  // namespace ortolan::report
