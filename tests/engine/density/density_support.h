#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine_run.h"
#include "engine/core/title.h"
#include "engine/data/engine.h"
#include "engine/data/readri.h"
#include "engine/density/denest.h"
#include "engine/density/readd.h"
#include "tests/support/session_fixture.h"

namespace ortolan::testing {

using Lines = std::vector<std::string>;

inline std::string blanks(size_t n) { return std::string(n, ' '); }

// A deck run through the main loop with the tasks the density tests need.
// With `firstPage`, the page header that a run starts with is written first,
// so that the listing is numbered as in a run of the engine.
struct DensityDeck {
    TestSessionOf<Engine> test;
    Engine& engine = test.session;

    explicit DensityDeck(std::string deck, bool firstPage = false) : test(std::move(deck)) {
        if (firstPage) TITLE(engine.listing);
        const std::vector<TaskRoutine> tasks = {{"read captures", [this] { READRI(engine); }},
                                                {"read density", [this] { READD(engine); }},
                                                {"density estimate", [this] { DENEST(engine); }}};
        runMainLoop(engine, tasks);
    }
    Lines listing() { return test.listingLines(); }
    Lines results() { return test.resultLines(); }
};

// The four records of a page header on the result stream, before COPY trims
// them: the date and the title are blank in a test session.
inline Lines pageHeader(int page) {
    const std::string number = std::to_string(page);
    return {"",
            (page == 1 ? " " : "1") + std::string("Mark-recapture population and density estimation program") +
                blanks(15) + "Page" + blanks(4 - number.size()) + number,
            blanks(34) + "Program version of 30 Dec 1991" + blanks(4) + blanks(3) + blanks(10), " " + blanks(80)};
}

// The records from the first one equal to `first`, `count` of them (fewer
// when the records end first); empty when there is no such record.
inline Lines recordsFrom(const Lines& lines, std::string_view first, size_t count) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == first) {
            const size_t end = std::min(lines.size(), i + count);
            return Lines(lines.begin() + static_cast<long>(i), lines.begin() + static_cast<long>(end));
        }
    }
    return {};
}

inline size_t countOf(const Lines& lines, std::string_view record) {
    size_t n = 0;
    for (const auto& l : lines) n += l == record ? 1 : 0;
    return n;
}

namespace detail {

inline bool numberChar(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'E'; }

// The unit in the last place of a printed real: 10^-d for d decimals, times
// the power of ten of an exponent form (0.873E-03).
inline double lastPlace(const std::string& token) {
    const size_t point = token.find('.');
    const size_t e = token.find('E');
    const size_t mantissaEnd = e == std::string::npos ? token.size() : e;
    const int decimals = static_cast<int>(mantissaEnd - point - 1);
    const int exponent = e == std::string::npos ? 0 : std::atoi(token.c_str() + e + 1);
    return std::pow(10.0, exponent - decimals);
}

}  // namespace detail

// Compares printed records with expected ones, the way reference listings of
// numerical programs are compared: every record must have the same length,
// every character outside numbers must be equal ('?' in the expected record
// stands for any character, used for counts that only the minimiser's own
// path determines), integers must be equal, and each real (a number with a
// decimal point) may differ from the expected value by `relative` times its
// size plus one unit in its last printed place. The expected reals come
// from an independent computation, which agrees with the fit to about four
// significant digits; the unit in the last place covers printing a value
// that lies near a rounding boundary.
inline void expectRecordsMatch(const Lines& actual, const Lines& expected, double relative) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t r = 0; r < expected.size(); ++r) {
        const std::string& e = expected[r];
        const std::string& a = actual[r];
        SCOPED_TRACE("record " + std::to_string(r + 1) + "\n expected [" + e + "]\n actual   [" + a + "]");
        ASSERT_EQ(a.size(), e.size());
        size_t c = 0;
        while (c < e.size()) {
            size_t end = c;
            while (end < e.size() && detail::numberChar(e[end])) ++end;
            const std::string token = e.substr(c, end - c);
            const bool number = token.find_first_of("0123456789") != std::string::npos;
            if (!number) {
                for (size_t k = c; k < std::max(end, c + 1); ++k) {
                    if (e[k] != '?') {
                        EXPECT_EQ(a[k], e[k]) << "column " << k + 1;
                    }
                }
                c = std::max(end, c + 1);
                continue;
            }
            const std::string got = a.substr(c, end - c);
            if (token.find('.') == std::string::npos) {
                EXPECT_EQ(got, token) << "column " << c + 1;
            } else {
                const double want = std::strtod(token.c_str(), nullptr);
                const double value = std::strtod(got.c_str(), nullptr);
                EXPECT_NEAR(value, want, relative * std::fabs(want) + detail::lastPlace(token))
                    << "field [" << got << "] at column " << c + 1;
            }
            c = end;
        }
    }
}

}  // namespace ortolan::testing
