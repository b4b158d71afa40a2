#pragma once

#include <cstdint>
#include <vector>

namespace ortolan {

// A row of the closure test by frequency of capture: the animals caught f
// times (at least 10 of them), their z-value and its probability of a
// smaller value.
struct ClosureRow {
    int32_t captures = 0;
    int32_t animals = 0;
    int32_t spanSum = 0;  // SD(f): the sum of their spans
    float z = 0.0f;
    float probability = 0.0f;
};

// What the closure test found. With no animals in the selected data the
// test stops (`noAnimals`) and has no z.
struct ClosureTest {
    int32_t occasions = 0;  // t
    bool noAnimals = false;
    float z = 0.0f;
    float probability = 0.0f;  // of a smaller value of z
    std::vector<ClosureRow> rows;
};

}  // namespace ortolan
