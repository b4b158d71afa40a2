/*
 * Counts captures per trap station for one task, runs the chi-square tests by rows, columns and
 * rings, and prints them. UDT checks its input first, then hands store, occasion list and grid to
 * uniformDensityTest, which puts all its results into one record. writeUniformDensityTest prints
 * from that record alone, so computing and printing stay separate.
 */
#include "engine/hypothesis/udt.h"

#include <algorithm>
#include <optional>

#include "engine/core/errprt.h"
#include "engine/data/engine.h"
#include "engine/data/task_occasions.h"
#include "engine/hypothesis/udt_chi_square.h"
#include "engine/hypothesis/udt_lines.h"
#include "engine/hypothesis/udt_stations.h"

namespace ortolan {

UniformDensityTest uniformDensityTest(const CaptureStore& store, const OccasionList& list, const StationGrid& grid) {
    UniformDensityTest test;
    test.grid = grid;
    const StationCounts STNCAP = countStations(store, list, grid);
    // Stations lie row by row, so the first NCOL * NROW elements are the whole grid; a 5 by 4 grid
    // keeps 20.
    test.stationCounts.assign(STNCAP.data.begin(), STNCAP.data.begin() + grid.NCOL * grid.NROW);
    test.rows = rowsTest(STNCAP, grid);
    test.columns = columnsTest(STNCAP, grid);
    test.NRING = grid.rings();
    // Below two rings the optional stays empty, and the writer takes that as the sign to print the
    // too-few-rings line.
    if (test.NRING >= 2) test.rings = ringsTest(ringRectangleCounts(store, list, grid), grid);
    return test;
}

void writeUniformDensityTest(ResultWriter& out, const Title& DATLBL, const UniformDensityTest& test) {
    StationCounts STNCAP;
    std::copy(test.stationCounts.begin(), test.stationCounts.end(), STNCAP.data.begin());
    out.page();
    writeUdtHeading(out, DATLBL);
    writeStationMatrix(out, STNCAP, test.grid);
    writeRoundingNote(out);

    out.page();
    writeUdtHeading(out, DATLBL);
    writeUdtTestTitle(out, UdtClasses::Rows);
    writeUdtTest(out, UdtClasses::Rows, test.rows);
    writeUdtTestTitle(out, UdtClasses::Columns);
    writeUdtTest(out, UdtClasses::Columns, test.columns);
    writeUdtTestTitle(out, UdtClasses::Rings);
    if (!test.rings) {
        writeTooFewRings(out, test.NRING);
        return;
    }
    writeUdtTest(out, UdtClasses::Rings, *test.rings);
}

std::optional<UniformDensityTest> UDT(Engine& engine) {
    const CaptureStore& store = engine.captures;
    if (!store.CAPRD) {
        ERRPRT(engine.listing, 7, ERROR_);
        return std::nullopt;
    }
    const std::optional<StationGrid> grid = stationGrid(store.XMAX, store.YMAX);
    if (!grid) {
        ERRPRT(engine.listing, 5, ERROR_);
        return std::nullopt;
    }
    // An empty list (or one cut short by an error in it) counts what it
    // holds; the engine's own list is left as it was.
    const OccasionList list = taskOccasionList(engine);
    // The list is worked out before this check, so it is read even when nothing is counted or
    // printed.
    if (!engine.io.PRINT) return std::nullopt;

    UniformDensityTest test = uniformDensityTest(store, list, *grid);
    writeUniformDensityTest(engine.results, store.DATLBL, test);
    return test;
}

}  // namespace ortolan
