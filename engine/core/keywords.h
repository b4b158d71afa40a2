#pragma once

#include <array>
#include <string_view>

namespace ortolan {

// The fixed keywords of the card language, in their table order. A keyword is
// found by a plain substring search of the lower-cased card (MINDEX).
inline constexpr std::array<std::string_view, 46> KEYWDS = {
    "task",           // 1  marks a task card
    "title=",         // 2  title card
    "read captures",  // 3  task names 3..10
    "read density",
    "read population",
    "density estimate",
    "uniform density test",
    "population estimate",
    "model selection",
    "closure test",  // 10
    "null",          // 11 estimator codes 1..10
    "jack",
    "zipp",
    "remo",
    "darr",
    "mth-",
    "mtb-",
    "mt-c",
    "mh-c",
    "mbh-",         // 20
    "all ",         // 21 all ten estimators
    "appr",         // 22 the estimator of the selected model
    "conversion=",  // 23 density parameters
    "interval=",
    "end of grid definition",
    "x=",
    "y=",
    "density=",
    "strip=",
    "file=",  // 30 capture-data parameters
    "captures=",
    "data=",
    "format=",
    "occasions=",
    "xy complete",  // 35 data types
    "non xy",
    "x matrix",
    "summary",
    "simulate",     // 39 task name
    "population=",  // 40 simulation parameters
    "replications=",
    "seed=",
    "heterogeneity=",
    "behavior=",
    "time=",
    "print",  // 46 simulation option
};

// The keyword of table entry k (1-based).
constexpr std::string_view keyword(int k) { return KEYWDS[k - 1]; }

}  // namespace ortolan
