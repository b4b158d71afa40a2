#include "engine/hypothesis/udt.h"

#include <optional>

#include "engine/core/errprt.h"
#include "engine/data/engine.h"
#include "engine/data/task_occasions.h"
#include "engine/hypothesis/udt_chi_square.h"
#include "engine/hypothesis/udt_lines.h"
#include "engine/hypothesis/udt_stations.h"

namespace ortolan {

namespace {

// The card's occasion list, leaving the engine's own list as it was.
OccasionList cardOccasions(Engine& e) {
    const OccasionList kept = e.occasions;
    selectTaskOccasions(e);
    const OccasionList list = e.occasions;
    e.occasions = kept;
    return list;
}

}  // namespace

void UDT(Engine& engine) {
    const CaptureStore& store = engine.captures;
    if (!store.CAPRD) {
        ERRPRT(engine.listing, 7, ERROR_);
        return;
    }
    const std::optional<StationGrid> grid = stationGrid(store.XMAX, store.YMAX);
    if (!grid) {
        ERRPRT(engine.listing, 5, ERROR_);
        return;
    }
    // An empty list (or one cut short by an error in it) counts what it holds.
    const OccasionList list = cardOccasions(engine);
    if (!engine.io.PRINT) return;

    const StationCounts STNCAP = countStations(store, list, *grid);
    ResultWriter& out = engine.results;
    out.page();
    writeUdtHeading(out, store.DATLBL);
    writeStationMatrix(out, STNCAP, *grid);
    writeRoundingNote(out);

    out.page();
    writeUdtHeading(out, store.DATLBL);
    writeUdtTestTitle(out, UdtClasses::Rows);
    writeUdtTest(out, UdtClasses::Rows, rowsTest(STNCAP, *grid));
    writeUdtTestTitle(out, UdtClasses::Columns);
    writeUdtTest(out, UdtClasses::Columns, columnsTest(STNCAP, *grid));
    writeUdtTestTitle(out, UdtClasses::Rings);
    const int32_t NRING = grid->rings();
    if (NRING < 2) {
        writeTooFewRings(out, NRING);
        return;
    }
    writeUdtTest(out, UdtClasses::Rings, ringsTest(ringRectangleCounts(store, list, *grid), *grid));
}

}  // namespace ortolan
