#include "engine/spatial/spatial_data.h"

#include <charconv>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

#include "engine/spatial/spatial_data_error.h"

namespace ortolan {

namespace {

std::string quoted(const std::string& text) { return "'" + text + "'"; }

// A whole number of at most nine digits; false otherwise.
bool wholeNumber(const std::string& text, int32_t& value) {
    if (text.empty() || text.size() > 9) return false;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end;
}

}  // namespace

Traps readTraps(const CsvTable& table) {
    const size_t idColumn = table.column({"trap", "trapid"});
    const size_t xColumn = table.column({"x"});
    const size_t yColumn = table.column({"y"});
    Traps traps;
    std::unordered_map<std::string, int32_t> seen;
    for (const CsvTable::Row& row : table.rows) {
        const std::string& id = row.cells[idColumn];
        if (id.empty()) throw SpatialDataError(table.where(row, idColumn) + ": the trap has no identifier.");
        if (!seen.emplace(id, static_cast<int32_t>(traps.size())).second) {
            throw SpatialDataError(table.where(row, idColumn) + ": the trap " + quoted(id) +
                                   " is named a second time.");
        }
        traps.id.push_back(id);
        traps.x.push_back(table.number(row, xColumn));
        traps.y.push_back(table.number(row, yColumn));
    }
    return traps;
}

CaptureHistories readCaptures(const CsvTable& table, const Traps& traps, int32_t occasions, Detector detector) {
    const size_t animalColumn = table.column({"animal", "id"});
    const size_t occasionColumn = table.column({"occasion"});
    const size_t trapColumn = table.column({"trap", "trapid"});
    std::unordered_map<std::string, int32_t> trapIndex;
    for (size_t k = 0; k < traps.size(); ++k) trapIndex.emplace(traps.id[k], static_cast<int32_t>(k));

    CaptureHistories h;
    std::unordered_map<std::string, int32_t> animalIndex;
    std::vector<const CsvTable::Row*> rowOf;
    for (const CsvTable::Row& row : table.rows) {
        const std::string& animal = row.cells[animalColumn];
        if (animal.empty()) throw SpatialDataError(table.where(row, animalColumn) + ": the animal has no identifier.");
        Detection d;
        if (!wholeNumber(row.cells[occasionColumn], d.occasion) || d.occasion < 1) {
            throw SpatialDataError(table.where(row, occasionColumn) + ": the occasion " +
                                   quoted(row.cells[occasionColumn]) + " is not a whole number from 1.");
        }
        const auto trap = trapIndex.find(row.cells[trapColumn]);
        if (trap == trapIndex.end()) {
            throw SpatialDataError(table.where(row, trapColumn) + ": the trap " + quoted(row.cells[trapColumn]) +
                                   " is not one of the traps.");
        }
        d.trap = trap->second;
        const auto [at, added] = animalIndex.emplace(animal, static_cast<int32_t>(h.animals.size()));
        if (added) h.animals.push_back(animal);
        d.animal = at->second;
        h.detections.push_back(d);
        rowOf.push_back(&row);
    }

    int32_t largest = 0;
    for (const Detection& d : h.detections) largest = std::max(largest, d.occasion);
    h.occasions = occasions > 0 ? occasions : largest;
    std::map<std::tuple<int32_t, int32_t, int32_t>, size_t> first;
    for (size_t n = 0; n < h.detections.size(); ++n) {
        const Detection& d = h.detections[n];
        const CsvTable::Row& row = *rowOf[n];
        if (d.occasion > h.occasions) {
            throw SpatialDataError(table.where(row, occasionColumn) + ": the occasion " + std::to_string(d.occasion) +
                                   " is beyond the " + std::to_string(h.occasions) + " occasions.");
        }
        const int32_t trapKey = detector == Detector::Multi ? -1 : d.trap;
        const auto [at, added] = first.emplace(std::make_tuple(d.animal, d.occasion, trapKey), n);
        if (!added) {
            const std::string what = detector == Detector::Multi ? "on one occasion (multi-catch traps)"
                                                                 : "in one trap on one occasion";
            throw SpatialDataError(table.where(row, animalColumn) + ": the animal " + quoted(h.animals[d.animal]) +
                                   " is caught a second time " + what + "; record " +
                                   std::to_string(rowOf[at->second]->record) + " holds the first.");
        }
    }
    return h;
}

}  // namespace ortolan
