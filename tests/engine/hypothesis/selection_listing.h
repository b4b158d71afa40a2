#pragma once

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace ortolan::testing {

// Readers of the printed model-selection records, by their fixed columns, so
// that a number in the wrong column does not parse.

struct Printed {
    enum Kind { Result, TooSmall, Failed };
    Kind kind;
    double chisq = 0.0;        // F8.3
    int df = 0;                // I3; for Failed the failure criterion (I5)
    double probability = 0.0;  // F8.5
};

// Every test result in order of printing: "Chi-square value = " records with
// the probability on the next record, "too small" and "Test failed." records.
inline std::vector<Printed> printedResults(const std::vector<std::string>& lines) {
    const std::string chi = std::string(11, ' ') + "Chi-square value = ";
    const std::string small = std::string(11, ' ') + "Expected values too small.  Test not performed.";
    const std::string failed = std::string(11, ' ') + "Test failed.  Failure criterion = ";
    const std::string prob = std::string(20, ' ') + "   Probability of larger value = ";
    std::vector<Printed> out;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        if (l.rfind(chi, 0) == 0) {
            EXPECT_EQ(l.size(), 65u) << l;
            EXPECT_EQ(l.substr(38, 24), "   degrees of freedom = ") << l;
            EXPECT_LT(i + 1, lines.size());
            if (i + 1 >= lines.size()) break;
            const std::string& p = lines[i + 1];
            EXPECT_EQ(p.substr(0, 53), prob) << p;
            EXPECT_EQ(p.size(), 61u) << p;
            out.push_back(
                {Printed::Result, std::stod(l.substr(30, 8)), std::stoi(l.substr(62, 3)), std::stod(p.substr(53, 8))});
        } else if (l == small) {
            out.push_back({Printed::TooSmall});
        } else if (l.rfind(failed, 0) == 0) {
            EXPECT_EQ(l.size(), 50u) << l;
            out.push_back({Printed::Failed, 0.0, std::stoi(l.substr(45, 5))});
        }
    }
    return out;
}

struct PrintedRow {
    int r;
    double chisq;
    int df;
    double probability;
};

// The rows of the table of test 4 by frequency of capture.
inline std::vector<PrintedRow> frequencyRows(const std::vector<std::string>& lines) {
    std::vector<PrintedRow> rows;
    const std::string rule = std::string(11, ' ') + std::string(49, '-');
    size_t i = 0;
    while (i < lines.size() && lines[i] != rule) ++i;
    for (i += 2; i < lines.size() && lines[i].size() == 60; ++i) {
        const std::string& l = lines[i];
        rows.push_back({std::stoi(l.substr(16, 4)), std::stod(l.substr(31, 10)), std::stoi(l.substr(43, 4)),
                        std::stod(l.substr(49, 11))});
    }
    return rows;
}

inline std::string criteriaLine(const std::vector<std::string>& lines) {
    for (const std::string& l : lines) {
        if (l.rfind(" Criteria", 0) == 0) return l;
    }
    ADD_FAILURE() << "no criteria line";
    return std::string(81, ' ');
}

// The eight criteria, F6.2 each after " Criteria", 3 blanks between.
inline std::array<double, 8> printedCriteria(const std::vector<std::string>& lines) {
    const std::string l = criteriaLine(lines);
    EXPECT_EQ(l.size(), 81u) << l;
    std::array<double, 8> c{};
    for (size_t m = 0; m < 8; ++m) c[m] = std::stod(l.substr(9 + 9 * m, 6));
    return c;
}

// The name on " Appropriate model probably is " and on the overprinting
// " or " record ("" when there is none).
inline std::string appropriateModel(const std::vector<std::string>& lines) {
    const std::string head = " Appropriate model probably is ";
    for (const std::string& l : lines) {
        if (l.rfind(head, 0) == 0) return l.substr(head.size());
    }
    return "?";
}

inline std::string secondModel(const std::vector<std::string>& lines) {
    const std::string head = "+" + std::string(38, ' ') + " or ";
    for (const std::string& l : lines) {
        if (l.rfind(head, 0) == 0) return l.substr(head.size());
    }
    return "";
}

}  // namespace ortolan::testing
