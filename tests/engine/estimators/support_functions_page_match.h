#pragma once

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace ortolan::testing {

// One expected line of a listing page. With tolerance 0 the line must match
// exactly. Otherwise it must have the same length and the same blank-separated
// tokens ending in the same columns (so every field keeps its width and its
// place), text tokens equal and number tokens within the tolerance: for the
// few values that hang on the last 32-bit digits of the minimiser.
struct ExpectedLine {
    std::string text;
    double tolerance = 0.0;
};

struct Token {
    std::string text;
    size_t end;
};

inline std::vector<Token> tokens(const std::string& line) {
    std::vector<Token> out;
    size_t k = 0;
    while (k < line.size()) {
        while (k < line.size() && line[k] == ' ') ++k;
        const size_t start = k;
        while (k < line.size() && line[k] != ' ') ++k;
        if (k > start) out.push_back({line.substr(start, k - start), k});
    }
    return out;
}

inline bool isNumber(const std::string& s, double& value) {
    char* end = nullptr;
    value = std::strtod(s.c_str(), &end);
    return end != s.c_str() && *end == '\0';
}

inline void expectLine(const std::string& actual, const ExpectedLine& expected) {
    if (expected.tolerance == 0.0) {
        EXPECT_EQ(actual, expected.text);
        return;
    }
    EXPECT_EQ(actual.size(), expected.text.size()) << "[" << actual << "]";
    const std::vector<Token> a = tokens(actual), e = tokens(expected.text);
    ASSERT_EQ(a.size(), e.size()) << "[" << actual << "]";
    for (size_t k = 0; k < e.size(); ++k) {
        EXPECT_EQ(a[k].end, e[k].end) << "[" << actual << "] token " << k;
        double av = 0.0, ev = 0.0;
        if (isNumber(e[k].text, ev) && isNumber(a[k].text, av)) {
            EXPECT_NEAR(av, ev, expected.tolerance) << "[" << actual << "] token " << k;
        } else {
            EXPECT_EQ(a[k].text, e[k].text) << "[" << actual << "]";
        }
    }
}

inline void expectPage(const std::vector<std::string>& actual, const std::vector<ExpectedLine>& expected) {
    std::string dump;
    for (const std::string& line : actual) dump += "[" + line + "]\n";
    ASSERT_EQ(actual.size(), expected.size()) << dump;
    for (size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE("line " + std::to_string(k));
        expectLine(actual[k], expected[k]);
    }
}

}  // namespace ortolan::testing
