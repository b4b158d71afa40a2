#pragma once

// The data of a spatial capture-recapture fit: the traps (detectors) with
// their coordinates in metres, and the detections of the animals, read from
// tables (input_table.h: CSV files, or the R package's data frames).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/spatial/input_table.h"

namespace ortolan {

// multi: an animal is caught in at most one trap on an occasion, the traps
// competing for it; proximity: each trap detects it independently.
enum class Detector { Multi, Proximity };

struct Traps {
    std::vector<std::string> id;
    std::vector<double> x, y;  // metres
    size_t size() const { return id.size(); }
};

struct Detection {
    int32_t animal = 0;    // 0-based, in order of first appearance
    int32_t occasion = 0;  // 1..occasions
    int32_t trap = 0;      // 0-based index into Traps
};

struct CaptureHistories {
    std::vector<std::string> animals;
    std::vector<Detection> detections;  // in the order of the file
    int32_t occasions = 0;
};

// Columns trap (or trapid), x and y, any case and order. Errors: a repeated
// trap identifier, a coordinate that is not a number.
Traps readTraps(const InputTable& table);

// Columns animal (or id), occasion and trap (or trapid); the detections in
// the order of the table. occasions = 0 takes
// the largest occasion of the file. Errors: a trap the traps do not hold, an
// occasion that is not a whole number in 1..occasions, a second capture of
// an animal on one occasion (multi) or in one trap on one occasion
// (proximity).
CaptureHistories readCaptures(const InputTable& table, const Traps& traps, int32_t occasions, Detector detector);

}  // namespace ortolan
