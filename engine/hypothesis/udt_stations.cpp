/*
 * Turns capture coordinates into counts on a rectangular grid of stations. The grid is sized from
 * the largest coordinates and then handed to both counting functions, which walk the same records
 * through one shared visitor and round each to its station before testing it against the grid. One
 * gives a count per station, the other a count per nested rectangle.
 */
#include "engine/hypothesis/udt_stations.h"

#include "engine/core/conversions.h"

namespace ortolan {

namespace {

constexpr float kCaught = 0.1f;

// Calls visit(station) for the record of every animal on every listed
// occasion, in list order.
template <class Visit>
void forEachRecord(const CaptureStore& store, const OccasionList& list, Visit&& visit) {
    for (int32_t j = 1; j <= list.NSEL; ++j) {
        const int32_t occasion = list.OCCLST(j);
        // Keeps the store from being asked for an occasion it does not hold; an occasion listed
        // twice is visited twice.
        if (occasion < 1 || occasion > store.NOCC) continue;
        for (int32_t i = 1; i <= store.NANIM; ++i) visit(store.x(i, occasion), store.y(i, occasion));
    }
}

}  // namespace

std::optional<StationGrid> stationGrid(float XMAX, float YMAX) {
    if (XMAX * YMAX > static_cast<float>(UDT_MAX_STATIONS)) return std::nullopt;
    const StationGrid grid{roundToInt(XMAX), roundToInt(YMAX)};
    if (grid.NCOL < 0 || grid.NROW < 0) return std::nullopt;
    if (grid.NCOL > UDT_MAX_SIDE || grid.NROW > UDT_MAX_SIDE) return std::nullopt;
    // Rounding can lift a product that passed the first test: 31.5 by 31.5 is 992.25, but 32 by 32
    // is 1024. The side limits above keep this product from overflowing.
    if (grid.NCOL * grid.NROW > UDT_MAX_STATIONS) return std::nullopt;
    return grid;
}

Station nearestStation(float x, float y) { return {roundToInt(x), roundToInt(y)}; }

StationCounts countStations(const CaptureStore& store, const OccasionList& list, const StationGrid& grid) {
    StationCounts STNCAP;
    STNCAP.fill(0);
    forEachRecord(store, list, [&](float x, float y) {
        if (!(y >= kCaught || x >= kCaught)) return;
        const Station s = nearestStation(x, y);
        if (s.c < 1 || s.c > grid.NCOL || s.r < 1 || s.r > grid.NROW) return;
        ++STNCAP((s.r - 1) * grid.NCOL + s.c);
    });
    return STNCAP;
}

std::vector<int32_t> ringRectangleCounts(const CaptureStore& store, const OccasionList& list, const StationGrid& grid) {
    const int32_t NRING = grid.rings();
    std::vector<int32_t> C(static_cast<size_t>(std::max(NRING, 0)), 0);
    forEachRecord(store, list, [&](float x, float y) {
        const Station s = nearestStation(x, y);
        // The rectangles are nested: outside rectangle k is outside every later one.
        for (int32_t k = 1; k <= NRING; ++k) {
            // On a 5 by 4 grid NRING is 2, and station (2, 3) counts in both C(1) and C(2), while
            // (1, 3) stops at k = 2.
            if (s.c < k || s.c > grid.NCOL + 1 - k || s.r < k || s.r > grid.NROW + 1 - k) break;
            ++C[static_cast<size_t>(k - 1)];
        }
    });
    return C;
}

}  // namespace ortolan
