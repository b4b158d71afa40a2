#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/title.h"
#include "engine/data/distance_summary.h"

namespace ortolan {

// What task read captures read: the summary it prints (occasions, animals,
// the largest coordinates), and where the data came from and how they were
// laid out.
struct CaptureSummary {
    int32_t occasions = 0;
    int32_t animals = 0;
    float XMAX = 0.0f;
    float YMAX = 0.0f;
    std::string layout;  // "xy reduced", "non xy", "xy complete", "x matrix", "histories", "csv"
    std::string format;  // the record format used; empty for histories and csv
    std::string source;  // "in-line", or the name of the file read
    Title label = makeTitle("");  // the data label ("data=")
    std::optional<DistanceSummary> distances;  // the distance summary, when "summary" asked for it and was printed
    // The summary statistics of the data over all occasions and the whole
    // grid, as a task without an occasion list forms them: the occasion
    // numbers of j = 1..t, n(j), M(j) (j = 1..t+1), u(j) and f(k). They are
    // not printed here (the report draws them); empty when the data exceed
    // the program's dimensions.
    std::vector<int32_t> occasionNumbers, n, M, u, f;
};

}  // namespace ortolan
