#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/title.h"
#include "engine/data/distance_summary.h"

namespace ortolan {

// Where the number of occasions came from: occasions= on the task card (or
// its default), columns= (csv), or the first record (histories, csv).
enum class OccasionsFrom { Card, Columns, FirstRecord };

// A column of a csv file read as an occasion: its number (from 1) and its
// name in the header.
struct OccasionColumn {
    int32_t column = 0;
    std::string name;
};

// An individual covariate over the animals read: how many have a value
// (every animal has one) and their mean, smallest and largest value (not
// numbers when there is no animal).
struct CovariateSummary {
    std::string name;
    int32_t count = 0;
    double mean = 0.0;
    double min = 0.0;
    double max = 0.0;
};

// What task read captures read: the summary it prints (occasions, animals,
// the largest coordinates, the csv columns read, the covariates), and where
// the data came from and how they were laid out.
struct CaptureSummary {
    int32_t occasions = 0;
    int32_t animals = 0;
    float XMAX = 0.0f;
    float YMAX = 0.0f;
    std::string layout;           // "xy reduced", "non xy", "xy complete", "x matrix", "histories", "csv"
    std::string format;           // the record format used; empty for histories and csv
    std::string source;           // "in-line", or the name of the file read
    Title label = makeTitle("");  // the data label ("data=")
    OccasionsFrom occasionsFrom = OccasionsFrom::Card;
    // csv: the columns read as occasions, and whether they were found on
    // the first record (no columns=); empty for the other layouts.
    std::vector<OccasionColumn> occasionColumns;
    bool occasionColumnsInferred = false;
    std::vector<CovariateSummary> covariates;  // csv with covariates=
    // Records that hold no capture. The histories and csv layouts leave
    // them out (recordsLeftOut, and the animals they stood for); the other
    // layouts count their animals, which animalsWithoutCapture says.
    int32_t recordsLeftOut = 0;
    int64_t animalsLeftOut = 0;
    int32_t animalsWithoutCapture = 0;
    std::optional<DistanceSummary> distances;  // the distance summary, when "summary" asked for it and was printed
    // The summary statistics of the data over all occasions and the whole
    // grid, as a task without an occasion list forms them: the occasion
    // numbers of j = 1..t, n(j), M(j) (j = 1..t+1), u(j) and f(k). They are
    // not printed here (the report draws them); empty when the data exceed
    // the program's dimensions.
    std::vector<int32_t> occasionNumbers, n, M, u, f;
};

}  // namespace ortolan
