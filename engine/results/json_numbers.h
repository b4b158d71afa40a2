#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/title.h"

namespace ortolan {

// A 32-bit real as a JSON number: the shortest decimal that reads back as
// the same real (0.6492f is 0.6492, not 0.64920002222061157), so that the
// document shows the value the engine holds without the noise of its
// widening to 64 bits. Not finite: null.
nlohmann::ordered_json jsonNumber(float value);
// A 64-bit real at its full precision; not finite: null.
nlohmann::ordered_json jsonNumber(double value);

nlohmann::ordered_json jsonNumbers(std::span<const float> values);
nlohmann::ordered_json jsonNumbers(std::span<const double> values);

// A text in the PC character set (deck, label) as UTF-8, trailing blanks
// dropped.
std::string jsonText(std::string_view cp437);
std::string jsonText(const Title& title);

// The model name of index 1..8 without its padding: "M(o)" .. "M(tbh)".
std::string modelText(int32_t model);

}  // namespace ortolan
