/*
 * Turns the trap and capture tables into index-based data, stopping at the first row that breaks a
 * rule with an error that names its place. Traps must be read first, because captures are resolved
 * against their identifiers. Captures take two passes: one converts the rows and numbers the
 * animals, the other checks occasions and repeats, once the number of occasions is settled.
 */
#include "engine/spatial/spatial_data.h"

#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/spatial/spatial_data_error.h"

namespace ortolan {

namespace {

std::string quoted(const std::string& text) { return "'" + text + "'"; }

// The largest occasion number taken: far more than any study has, and
// within the 32-bit counts.
constexpr double MAX_OCCASION = 1e9;

}  // namespace

Traps readTraps(const InputTable& table) {
    const size_t idColumn = table.column({"trap", "trapid"});
    const size_t xColumn = table.column({"x"});
    const size_t yColumn = table.column({"y"});
    Traps traps;
    std::unordered_map<std::string, int32_t> seen;
    for (size_t row = 0; row < table.rowCount(); ++row) {
        const std::string id = table.text(row, idColumn);
        if (id.empty()) throw SpatialDataError(table.where(row, idColumn) + ": the trap has no identifier.");
        // emplace leaves an existing entry alone and returns false in `second`, which is how a
        // repeated identifier shows.
        if (!seen.emplace(id, static_cast<int32_t>(traps.size())).second) {
            throw SpatialDataError(table.where(row, idColumn) + ": the trap " + quoted(id) +
                                   " is named a second time.");
        }
        traps.id.push_back(id);
        traps.x.push_back(table.coordinate(row, xColumn));
        traps.y.push_back(table.coordinate(row, yColumn));
    }
    return traps;
}

CaptureHistories readCaptures(const InputTable& table, const Traps& traps, int32_t occasions, Detector detector) {
    const size_t animalColumn = table.column({"animal", "id"});
    const size_t occasionColumn = table.column({"occasion"});
    const size_t trapColumn = table.column({"trap", "trapid"});
    std::unordered_map<std::string, int32_t> trapIndex;
    // Identifiers are matched exactly, case included, unlike column names. readTraps lets no
    // identifier through twice, so each one leads to a single index.
    for (size_t k = 0; k < traps.size(); ++k) trapIndex.emplace(traps.id[k], static_cast<int32_t>(k));

    CaptureHistories h;
    std::unordered_map<std::string, int32_t> animalIndex;
    for (size_t row = 0; row < table.rowCount(); ++row) {
        const std::string animal = table.text(row, animalColumn);
        if (animal.empty()) throw SpatialDataError(table.where(row, animalColumn) + ": the animal has no identifier.");
        Detection d;
        const std::optional<double> occasion = table.number(row, occasionColumn);
        // The range is tested before the cast below, so the value is known to fit in 32 bits. An
        // occasion of 2.5 fails the trunc comparison, and an empty or non-numeric cell fails the
        // first test.
        if (!occasion || *occasion < 1.0 || *occasion > MAX_OCCASION || *occasion != std::trunc(*occasion)) {
            throw SpatialDataError(table.where(row, occasionColumn) + ": the occasion " +
                                   quoted(table.text(row, occasionColumn)) + " is not a whole number from 1.");
        }
        d.occasion = static_cast<int32_t>(*occasion);
        const std::string trapId = table.text(row, trapColumn);
        const auto trap = trapIndex.find(trapId);
        if (trap == trapIndex.end()) {
            throw SpatialDataError(table.where(row, trapColumn) + ": the trap " + quoted(trapId) +
                                   " is not one of the traps.");
        }
        d.trap = trap->second;
        // The candidate index is the number of animals so far and is used only if the name is new:
        // rows naming A, B, A get 0, 1, 0. The push below must follow at once to keep indices and
        // names in step.
        const auto [at, added] = animalIndex.emplace(animal, static_cast<int32_t>(h.animals.size()));
        if (added) h.animals.push_back(animal);
        d.animal = at->second;
        h.detections.push_back(d);
    }

    int32_t largest = 0;
    for (const Detection& d : h.detections) largest = std::max(largest, d.occasion);
    // Zero or less means the number is taken from the data; an empty table then gives 0 occasions.
    h.occasions = occasions > 0 ? occasions : largest;
    std::map<std::tuple<int32_t, int32_t, int32_t>, size_t> first;
    // Each row added exactly one detection, so n is also the table's row number and can be passed
    // to where() and rowLabel().
    for (size_t n = 0; n < h.detections.size(); ++n) {
        const Detection& d = h.detections[n];
        if (d.occasion > h.occasions) {
            throw SpatialDataError(table.where(n, occasionColumn) + ": the occasion " + std::to_string(d.occasion) +
                                   " is beyond the " + std::to_string(h.occasions) + " occasions.");
        }
        // Multi-catch drops the trap from the key by using -1, which is no trap's index. Animal 0
        // on occasion 2 in traps 3 and 5 gives (0, 2, -1) twice, an error; with proximity the keys
        // (0, 2, 3) and (0, 2, 5) differ and both stand.
        const int32_t trapKey = detector == Detector::Multi ? -1 : d.trap;
        const auto [at, added] = first.emplace(std::make_tuple(d.animal, d.occasion, trapKey), n);
        if (!added) {
            const std::string what =
                detector == Detector::Multi ? "on one occasion (multi-catch traps)" : "in one trap on one occasion";
            throw SpatialDataError(table.where(n, animalColumn) + ": the animal " + quoted(h.animals[d.animal]) +
                                   " is caught a second time " + what + "; " + table.rowLabel(at->second) +
                                   " holds the first.");
        }
    }
    return h;
}

}  // namespace ortolan
