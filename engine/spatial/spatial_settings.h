#pragma once

// The settings of a spatial density task, as its card gives them:
//
//   task spatial density traps='FILE' captures='FILE' [mask='FILE']
//        [buffer=M] [nx=N] [detector=multi|proximity]
//        [detection=halfnormal|hazard|exponential] [conditional] [profile]
//        [occasions=S]
//
// Keywords count as words of their own outside quoted texts (card_words.h);
// numbers are read as the card language reads them (32-bit reals).

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/card.h"
#include "engine/spatial/detection_function.h"
#include "engine/spatial/mask.h"
#include "engine/spatial/spatial_data.h"

namespace ortolan {

struct SpatialSettings {
    std::string traps, captures;
    std::optional<std::string> mask;  // else the default rule
    double buffer = DEFAULT_BUFFER;   // metres
    int32_t nx = DEFAULT_NX;
    Detector detector = Detector::Multi;
    DetectionFunction detection = DetectionFunction::HalfNormal;
    bool conditional = false;
    bool profile = false;
    int32_t occasions = 0;  // 0: the largest occasion of the captures
};

// The settings of the card; a SpatialDataError naming the keyword when a
// value cannot be used or traps= or captures= is missing.
SpatialSettings parseSpatialCard(const Card& card);

std::string_view detectorWord(Detector d);

}  // namespace ortolan
