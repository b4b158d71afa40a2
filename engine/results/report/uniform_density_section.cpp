/*
 * Reports chi-square tests of whether captures are spread evenly over a trapping grid, by rows,
 * columns and rings. One table sums up the tests, a table of classes follows for each test that
 * was carried out, and a heat map shows the captures station by station. The list of tests drives
 * both passes, so the summary and the class tables keep the same order.
 */
#include <algorithm>

#include "engine/results/figures/figures.h"
#include "engine/results/report/section.h"

namespace ortolan::report {
namespace {

// The member of the task entry that holds the test, and the name printed for it. Adding an entry
// to TESTS is enough to give a test both its summary row and its class table.
struct UniformityTest {
    const char* key;
    const char* name;
};
constexpr UniformityTest TESTS[] = {{"rows_test", "Rows"}, {"columns_test", "Columns"}, {"rings_test", "Rings"}};

// The classes of one test: observed and expected captures, and each one's
// share of the chi-square statistic.
void classTable(Section& section, const UniformityTest& t, const Json& test) {
    const std::vector<double> observed = numbers(member(test, "observed"));
    const std::vector<double> expected = numbers(member(test, "expected"));
    const std::vector<double> terms = numbers(member(test, "chi_square_terms"));
    Table table(std::string(t.name) + " by class (rings from the outside in)",
                {"Class", "Observed", "Expected", "Chi-square"}, {true, true, true, true});
    // Runs to the longest of the three arrays and leaves cells blank where another has ended, so
    // that a class with only part of its values still shows.
    for (std::size_t k = 0; k < std::max({observed.size(), expected.size(), terms.size()}); ++k) {
        auto at = [&](const std::vector<double>& v) { return k < v.size() ? formatNumber(v[k]) : std::string(); };
        table.row({std::to_string(k + 1), at(observed), at(expected), at(terms)});
    }
    section.table(table);
}

}  // namespace

void uniformDensitySection(Section& section) {
    const Json* grid = section.take("grid");
    Table tests("Chi-square tests of uniform density", {"Test", "Chi-square", "df", "Probability of a larger value"},
                {false, true, true, true});
    for (const UniformityTest& t : TESTS) {
        // Three cases are told apart: an object is a test with results, another value that is
        // present, such as null, is a test not performed, and an absent member gives no row.
        const Json* test = section.take(t.key);
        if (test != nullptr && test->is_object()) {
            tests.row({t.name, formatNumber(number(*test, "chi_square"), ""), formatNumber(number(*test, "df"), ""),
                       formatNumber(number(*test, "probability"), "")});
        } else if (test != nullptr) {
            // The number of rings is added as the explanation when the grid states it; otherwise
            // the row says only "not performed".
            const std::string rings = grid == nullptr ? "" : text(*grid, "rings");
            tests.row(
                {t.name, "not performed" + (rings.empty() ? std::string() : ": only " + rings + " ring(s)"), "", ""},
                "not-performed");
        }
    }
    section.table(tests);
    for (const UniformityTest& t : TESTS) {
        // The tests were marked as shown in the first pass, so a plain look is enough. A second
        // loop is used so that the class tables come after the complete summary.
        const Json* test = member(section.task(), t.key);
        if (test != nullptr && test->is_object()) classTable(section, t, *test);
    }

    // The station counts, row by row, row 1 first.
    figures::StationCounts stations;
    const auto& rows = elements(section.take("station_counts"));
    // The widest row has to be known before any is stored, because the counts go into one flat
    // array with equal rows.
    for (const Json& row : rows) stations.columns = std::max(stations.columns, static_cast<int>(elements(&row).size()));
    for (const Json& row : rows) {
        std::vector<double> counts = numbers(&row);
        // Short rows are filled with zeros at their end. Rows of {3, 1} and {2} make two columns
        // and the counts 3, 1, 2, 0; without the filling, later rows would shift to the wrong
        // stations.
        counts.resize(static_cast<std::size_t>(stations.columns), 0.0);
        stations.counts.insert(stations.counts.end(), counts.begin(), counts.end());
        ++stations.rows;
    }
    if (stations.rows > 0 && stations.columns > 0) {
        section.figure("Captures per trap station on the grid, row 1 at the top",
                       [&](const figures::FigureName& name) { return figures::stationHeatMap(stations, name); });
    }
}

}  // namespace ortolan::report
