#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/fortran_array.h"
#include "engine/core/title.h"

namespace ortolan {

inline constexpr int32_t MAX_OCCASIONS = 18;
inline constexpr int32_t MAX_ANIMALS = 500;
inline constexpr int32_t MAX_CELLS = 8000;  // animals times occasions

// An animal identifier, 10 characters, blank padded.
using AnimalId = std::array<char, 10>;

// The capture histories of the current data set. Cell (k - 1) * NOCC + j
// holds the coordinates at which animal k was caught on occasion j; 0 means
// not caught. Data without coordinates store 1.0 for each capture.
struct CaptureStore {
    int32_t NOCC = 0;   // trapping occasions t
    int32_t NANIM = 0;  // distinct animals read
    GrowingArray1<float, MAX_CELLS> XCAP;
    GrowingArray1<float, MAX_CELLS> YCAP;
    float XMAX = 0.0f;
    float YMAX = 0.0f;
    bool CAPRD = false;  // the last read produced at least one animal
    GrowingArray1<AnimalId, MAX_ANIMALS> ANIMID;
    Title DATLBL = makeTitle("");  // data label, printed in result headings
    // Individual covariates (the csv layout's covariates=), kept in double
    // for the tasks that use them: their names, and for each animal in
    // turn one value of each. Empty for data without covariates.
    std::vector<std::string> covariateNames;
    std::vector<double> covariateValues;

    float x(int animal, int occasion) const { return XCAP((animal - 1) * NOCC + occasion); }
    float y(int animal, int occasion) const { return YCAP((animal - 1) * NOCC + occasion); }
    // The value of covariate i (1-based) for animal k.
    double covariate(int animal, int i) const {
        return covariateValues.at((static_cast<size_t>(animal) - 1) * covariateNames.size() + (i - 1));
    }
};

}  // namespace ortolan
