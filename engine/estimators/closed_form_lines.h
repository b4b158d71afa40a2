#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/result_writer.h"
#include "engine/core/title.h"
#include "engine/likelihood/lognormal_interval.h"

namespace ortolan::closed_form {

// Listing pieces shared by the closed-form estimators (the jackknife, the
// Chao estimators and the Pollock-Otto estimator).

// A blank followed by the 80-character title.
std::string titleLine(const Title& title);

// `label` followed by the values, the first five in 4 columns each and the
// rest in 3: the layout of the frequency table f(i) and its index row.
std::string frequencyRow(std::string_view label, std::span<const int32_t> values);
// The index row 1..t in the same layout.
std::string indexRow(std::string_view label, int32_t t);

// The table of capture frequencies: " Frequencies of capture, f(i)", the
// index row "    i=" 1..t and the row " f(i)=", t the number of values.
void writeFrequencyTable(ResultWriter& out, std::span<const int32_t> f);

// The data lines of the Chao estimators: an empty line, then t (I4), M(t+1)
// (I5) and the integer part of n. (I5) after their texts.
void writeChaoDataLines(ResultWriter& out, int32_t t, int32_t mt1, float ndot);

// `label` and the values each in F5.2, `firstCount` on the first line, then
// continuation lines of `indent` and up to `moreCount` values each.
void writeProbabilityRows(ResultWriter& out, std::string_view label, std::span<const float> values, int firstCount,
                          std::string_view indent, int moreCount);

// The closing lines of the Chao estimators: two empty lines, `label`, N-hat
// (I10), " with standard error" and SE (F10.4), an empty line and the
// interval " Approximate 95 percent confidence interval " I10 " to " I10.
void writeChaoEstimateLines(ResultWriter& out, std::string_view label, float nhat, float se, IntervalBounds bounds);

// n / d, or 0 when d is 0: an average probability of capture is printed as
// 0 when nothing was caught, instead of the undefined quotient.
float probabilityOrZero(float n, float d);

}  // namespace ortolan::closed_form
