#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/result_writer.h"
#include "engine/core/title.h"
#include "engine/data/capture_store.h"

namespace ortolan {

// The distances between the capture points of one animal: its number of
// captures, the greatest distance between any two of its capture points,
// the average distance between successive captures and its standard error
// (all 0 below two captures).
struct AnimalDistances {
    AnimalId id{};
    int32_t captures = 0;
    float maximum = 0.0f;
    float average = 0.0f;
    float error = 0.0f;
};

// The mean greatest distance of the animals caught a number of times (or of
// all of them, in the total), and its standard error.
struct DistanceClass {
    int32_t captures = 0;  // 0 for the total
    int32_t animals = 0;
    float mean = 0.0f;
    float error = 0.0f;
};

// The animal-by-animal summary of the distances between capture points
// (data with grid coordinates), with the table by number of captures m = 2..t
// and its total. Distances are in units of trap intervals, worked out in
// 32-bit reals.
struct DistanceSummary {
    std::vector<AnimalDistances> animals;
    std::vector<DistanceClass> classes;
    DistanceClass total;
};

DistanceSummary summariseDistances(const CaptureStore& store);

// Its pages: two animals to a line and 50 lines to a page, a note on the
// units, and the table of the mean greatest distance by number of captures.
void writeDistanceSummary(ResultWriter& out, const Title& DATLBL, int32_t t, const DistanceSummary& summary);

}  // namespace ortolan
