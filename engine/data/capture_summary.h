#pragma once

#include <cstdint>
#include <string>

#include "engine/core/title.h"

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
    bool distanceSummary = false;  // the animal-by-animal distance summary was printed
};

}  // namespace ortolan
