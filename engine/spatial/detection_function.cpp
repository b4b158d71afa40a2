/*
 * Gives each detection function two fixed spellings, a single word and a readable name;
 * half-normal is the default branch, so a value with no case of its own reads as half-normal.
 */
#include "engine/spatial/detection_function.h"

namespace ortolan {

std::string_view detectionFunctionWord(DetectionFunction f) {
    switch (f) {
        case DetectionFunction::HazardRate: return "hazard";
        case DetectionFunction::NegativeExponential: return "exponential";
        default: return "halfnormal";
    }
}

std::string_view detectionFunctionName(DetectionFunction f) {
    switch (f) {
        case DetectionFunction::HazardRate: return "hazard rate";
        case DetectionFunction::NegativeExponential: return "negative exponential";
        default: return "half-normal";
    }
}

}  // namespace ortolan
