/*
 * Draws a vertical bar chart from counts, first fixing a scale that keeps the chart near ten
 * levels and then building it line by line from the top. The top level and each column's height
 * come from the same scaling and rounding, so the tallest column reaches the first line.
 */
#include "engine/estimators/histgm.h"

#include <algorithm>
#include <string>

#include "engine/core/conversions.h"
#include "engine/core/fortran_format.h"

namespace ortolan {

void HISTGM(ResultWriter& out, std::span<const int32_t> F) {
    constexpr size_t MAX_COLUMNS = 13;  // (80 - 15 label columns) / 5 per column
    const std::span<const int32_t> shown = F.first(std::min(F.size(), MAX_COLUMNS));
    const auto k = static_cast<int>(shown.size());

    out.line("");
    std::string frequency = " Frequency  ";
    for (int32_t f : shown) frequency += fmtI(f, 5);
    out.line(frequency);
    const std::string rule = " " + std::string(5 * k + 15, '-');
    out.line(rule);

    int32_t fmax = 0;
    for (int32_t f : shown) fmax = std::max(fmax, f);
    int32_t w = 1;
    if (fmax > 10) {
        // Division by 10 rounded up: a largest count of 23 gives (10 + 23 - 1) / 10 = 3. The
        // 64-bit sum keeps counts near the int32_t limit from overflowing.
        w = static_cast<int32_t>((10LL + fmax - 1) / 10);
        out.line(" Each * equals " + fmtI(w, 4) + " points");
        out.line("");
    }
    const int32_t top = truncateToInt(static_cast<float>(fmax) / static_cast<float>(w) + 0.5f);
    for (int32_t level = top; level >= 1; --level) {
        std::string bar = " " + fmtI(static_cast<int64_t>(level) * w, 8) + "   ";
        for (int32_t f : shown) {
            // Rounded to the nearest level: with w = 3 a count of 2 gets one star, but a count of
            // 1 gives 0.83, cut to 0, and shows none.
            const int32_t h = truncateToInt(static_cast<float>(f) / static_cast<float>(w) + 0.5f);
            bar += h >= level ? "    *" : "     ";
        }
        out.line(bar);
    }
    out.line(rule);
}

}  // namespace ortolan
